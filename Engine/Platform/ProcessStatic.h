#pragma once

#include <memory>
#include <utility>

namespace Engine {

// Process-wide state that outlives scene loads. Tests reset every such value at once with
// ProcessStatics::ResetAll; a value registers itself when first made, so nothing needs listing.
//
//   static Session& Current() { static ProcessStatic<Session> session; return *session; }
class ProcessStatics {
public:
    // Puts every registered value back to its default (a test reset).
    static void ResetAll();

protected:
    ProcessStatics();
    ~ProcessStatics();
    ProcessStatics(const ProcessStatics&) = delete;
    ProcessStatics& operator=(const ProcessStatics&) = delete;

    virtual void ResetValue() = 0;

private:
    ProcessStatics* next_ = nullptr;
    ProcessStatics* previous_ = nullptr;
};

template <typename T>
class ProcessStatic final : public ProcessStatics {
public:
    ProcessStatic() : value_(std::make_unique<T>()) {}

    T& operator*() const { return *value_; }
    T* operator->() const { return value_.get(); }
    T& Get() const { return *value_; }

private:
    void ResetValue() override { value_ = std::make_unique<T>(); }

    std::unique_ptr<T> value_;
};

}  // namespace Engine

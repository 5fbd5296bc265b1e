#pragma once

#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

// Walks a component's reference fields; cloning uses it to re-point references that lead into
// the copied hierarchy at the copies. A component lists its fields once:
//   void VisitReferences(RefVisitor& refs) override { Base::VisitReferences(refs); refs(target, items); }
class RefVisitor {
public:
    virtual ~RefVisitor() = default;

    template <typename... Fields>
    void operator()(Fields&... fields) {
        (Visit(fields), ...);
    }

protected:
    // The object a reference should lead to instead of target (target itself to keep it).
    virtual Object* Map(Object* target) = 0;

private:
    template <typename T>
    void Visit(Ref<T>& ref) {
        T* target = ref.Get();
        if (target == nullptr) return;
        auto* original = const_cast<Object*>(static_cast<const Object*>(target));
        Object* mapped = Map(original);
        if (mapped == original) return;
        if (T* typed = dynamic_cast<T*>(mapped)) ref.Reset(typed);
    }
    template <typename T>
    void Visit(std::vector<Ref<T>>& refs) {
        for (auto& ref : refs) Visit(ref);
    }
};

}  // namespace Engine

#pragma once

#include <curl/curl.h>

#include <cstddef>

namespace Engine::Net {

// The one libcurl multi handle of the process. Transfers are added to it when sent and advanced
// only by Poll, on the thread that runs the frames; it starts no threads of its own.
class TransferPool {
public:
    // A transfer in the pool; told once when libcurl has finished with its easy handle.
    class Entry {
    public:
        virtual void OnFinished(CURLcode code) = 0;

    protected:
        ~Entry() = default;
    };

    // Created on first use with libcurl's global initialisation.
    static TransferPool& Shared();
    // Advances the shared pool, if anything was ever sent.
    static void PollShared();

    // Adds an easy handle whose CURLOPT_PRIVATE is its Entry; false when libcurl refuses it.
    bool Add(CURL* easy);
    // Takes the handle out at once; nothing of it is reported afterwards.
    void Remove(CURL* easy);
    void Poll();

private:
    TransferPool();

    CURLM* multi_ = nullptr;
    std::size_t active_ = 0;
    bool warnedAboutFailure_ = false;
};

}  // namespace Engine::Net

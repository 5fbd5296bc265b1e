/*
 * Runs the process's transfers on one libcurl multi handle. Add and Remove keep a count of the
 * handles inside, which lets Poll return at once when there are none. Poll advances the transfers
 * and then passes each finished one to its Entry, which is expected to remove it.
 */
#include "Engine/Net/TransferPool.h"

#include <string>

#include "Engine/Platform/Log.h"

namespace Engine::Net {

namespace {

// Never destroyed: requests living in static storage may still release their handles at exit.
TransferPool* instance = nullptr;

}  // namespace

TransferPool::TransferPool() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

TransferPool& TransferPool::Shared() {
    if (instance == nullptr) {
        instance = new TransferPool();
    }
    return *instance;
}

void TransferPool::PollShared() {
    if (instance != nullptr) {
        instance->Poll();
    }
}

bool TransferPool::Add(CURL* easy) {
    // If the multi handle could not be created, each Add fails, so the count stays zero and Poll
    // never uses the null handle.
    if (multi_ == nullptr || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        return false;
    }
    ++active_;
    return true;
}

void TransferPool::Remove(CURL* easy) {
    // The count falls only for a handle that libcurl really took out.
    if (curl_multi_remove_handle(multi_, easy) == CURLM_OK && active_ > 0) {
        --active_;
    }
}

void TransferPool::Poll() {
    if (active_ == 0) {
        return;
    }
    int running = 0;
    const CURLMcode performed = curl_multi_perform(multi_, &running);
    // Warns once for the life of the pool, since a lasting failure would otherwise log at each
    // poll.
    if (performed != CURLM_OK && !warnedAboutFailure_) {
        warnedAboutFailure_ = true;
        Log::Warning(std::string("Web requests could not be advanced: ") + curl_multi_strerror(performed));
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message dies with the handle's removal, which OnFinished performs.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        void* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        if (owner != nullptr) {
            static_cast<Entry*>(owner)->OnFinished(code);
        } else {
            // A handle without an owner is taken out here, so that it no longer counts as active.
            Remove(easy);
        }
    }
}

}  // namespace Engine::Net

/*
 * Turns each warning or exception into a LogEntry and routes it to the calling thread's innermost
 * LogCollector or, when there is none, to one process-wide sink. Collectors form a per-thread
 * stack linked through outer_, so they must be destroyed on their own thread in reverse order of
 * creation. An entry holds its own message and the context's name and id rather than a pointer, so
 * it can be written after the context object is gone.
 */
#include "Engine/Platform/Log.h"

#include <cstdio>

#include "Engine/Core/Object.h"

namespace Engine {

namespace {

void WriteToStandardError(const LogEntry& entry) {
    const char* kind = entry.kind == LogKind::Warning ? "warning" : "exception";
    if (entry.contextId != 0) {
        std::fprintf(stderr, "[%s] %s (%s)\n", kind, entry.message.c_str(), entry.contextName.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s\n", kind, entry.message.c_str());
    }
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStandardError;
    return sink;
}

// The innermost collector of this thread, if any.
thread_local LogCollector* currentCollector = nullptr;

}  // namespace

LogCollector::LogCollector() : outer_(currentCollector) { currentCollector = this; }

LogCollector::~LogCollector() { currentCollector = outer_; }

void Log::Emit(LogKind kind, std::string_view message, const Object* context) {
    LogEntry entry;
    entry.kind = kind;
    entry.message = std::string(message);
    if (context != nullptr) {
        entry.contextName = context->GetName();
        entry.contextId = context->GetInstanceId();
    }
    if (currentCollector != nullptr) {
        // Entries stay with the collector until Take; those not taken are lost when it is
        // destroyed.
        currentCollector->entries_.push_back(std::move(entry));
    } else {
        Write(entry);
    }
}

void Log::Write(const LogEntry& entry) {
    // An empty sink discards the entry.
    if (CurrentSink()) CurrentSink()(entry);
}

void Log::Warning(std::string_view message, const Object* context) { Emit(LogKind::Warning, message, context); }

void Log::Exception(const std::exception& error, const Object* context) {
    Emit(LogKind::Exception, error.what(), context);
}

void Log::Exception(std::string_view description, const Object* context) {
    Emit(LogKind::Exception, description, context);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::ResetSink() { CurrentSink() = WriteToStandardError; }

}  // namespace Engine

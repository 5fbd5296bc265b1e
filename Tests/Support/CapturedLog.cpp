/*
 * Collects log entries through an installed sink and filters them by kind on request.
 */
#include "Tests/Support/CapturedLog.h"

namespace TestSupport {

CapturedLog::CapturedLog() {
    // The sink holds `this`, so the object must outlive its installation.
    previous_ = Engine::Log::SetSink([this](const Engine::LogEntry& entry) { entries_.push_back(entry); });
}

// Nested captures must end in reverse order, or the sink of a destroyed one would be restored.
CapturedLog::~CapturedLog() { Engine::Log::SetSink(std::move(previous_)); }

std::vector<std::string> CapturedLog::Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == Engine::LogKind::Warning) out.push_back(e.message);
    return out;
}

std::vector<std::string> CapturedLog::Exceptions() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == Engine::LogKind::Exception) out.push_back(e.message);
    return out;
}

std::string CapturedLog::AllText() const {
    std::string out;
    for (const auto& e : entries_) out += e.message + "\n";
    return out;
}

}  // namespace TestSupport

/*
 * Keeps the one journal that probes append to, created on first use and emptied when taken.
 */
#include "Tests/Support/CallbackProbe.h"

namespace TestSupport {

std::vector<std::string>& ProbeJournal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> TakeProbeJournal() {
    std::vector<std::string> taken;
    taken.swap(ProbeJournal());
    return taken;
}

}  // namespace TestSupport

#pragma once

#include "Engine/Text/Culture.h"

namespace TestSupport {

// Makes a culture current while it lives, then returns to the process locale's culture.
class CultureScope {
public:
    explicit CultureScope(const Engine::Culture& culture) { Engine::Culture::SetCurrent(culture); }
    ~CultureScope() { Engine::Culture::ResetCurrent(); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

    static Engine::Culture English() { return Engine::Culture("en-US", ".", ","); }
    // Comma decimals, dot groups.
    static Engine::Culture German() { return Engine::Culture("de-DE", ",", "."); }
};

}  // namespace TestSupport

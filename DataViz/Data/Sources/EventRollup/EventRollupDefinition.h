#pragma once

#include <string>

namespace DataViz::Data::Sources {

// The ids, labels, titles and descriptions of one roll-up domain's data sets; the roll-up hooks,
// the mapper and the drill-down choices are all built from it. Empty texts count as absent.
struct EventRollupDefinition {
    std::string dataType;
    std::string tag;

    std::string eventsId;
    std::string eventsLabel;
    std::string eventsTitle;
    std::string eventsDescription;

    std::string healthId;
    std::string healthLabel;
    std::string healthTitle;
    std::string healthDescription;

    std::string vulnerabilityId;
    std::string vulnerabilityLabel;
    std::string vulnerabilityTitle;
    std::string vulnerabilityDescription;

    std::string landscapeId;
    std::string landscapeLabel;
    std::string landscapeTitle;
    std::string landscapeDescription;

    bool includeLandscape = false;

    // A new definition on every call.
    static EventRollupDefinition Climate();
    static EventRollupDefinition Deforestation();
};

}  // namespace DataViz::Data::Sources

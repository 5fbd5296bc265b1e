#include "DataViz/Scenes/PictographIcons.h"

#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Visualization::PrimitiveFactory;

SceneObject& Person(SceneObject& parent) {
    SceneObject& icon = parent.CreateChild("PersonIcon");
    const Color shirt{0.95f, 0.72f, 0.30f};
    PrimitiveFactory::CreateCylinder({0, -0.2f, 0}, {0.6f, 0.3f, 0.6f}, shirt, &icon.GetTransform(), "Body");
    PrimitiveFactory::CreateSphere({0, 0.3f, 0}, 0.4f, Color(0.96f, 0.84f, 0.70f), &icon.GetTransform(), "Head");
    return icon;
}

SceneObject& House(SceneObject& parent) {
    SceneObject& icon = parent.CreateChild("HouseIcon");
    PrimitiveFactory::CreateBox({0, -0.2f, 0}, {1, 0.6f, 1}, Color(0.86f, 0.80f, 0.70f), &icon.GetTransform(), "Walls");
    PrimitiveFactory::CreateBox({0, 0.3f, 0}, {0.8f, 0.4f, 0.8f}, Color(0.70f, 0.25f, 0.20f), &icon.GetTransform(), "Roof");
    return icon;
}

SceneObject& Tree(SceneObject& parent) {
    SceneObject& icon = parent.CreateChild("TreeIcon");
    PrimitiveFactory::CreateCylinder({0, -0.3f, 0}, {0.25f, 0.2f, 0.25f}, Color(0.45f, 0.30f, 0.18f), &icon.GetTransform(),
                                     "Trunk");
    PrimitiveFactory::CreateSphere({0, 0.2f, 0}, 0.6f, Color(0.25f, 0.62f, 0.30f), &icon.GetTransform(), "Crown");
    return icon;
}

}  // namespace

std::vector<Data::Sources::DatasetPictograph> PictographIcons::Author(SceneObject& parent) {
    SceneObject& holder = parent.CreateChild("PictographTemplates");
    holder.SetActive(false);
    SceneObject& person = Person(holder);
    SceneObject& house = House(holder);
    SceneObject& tree = Tree(holder);
    return {
        {std::string(Data::Sources::FoodSecurityMapper::HouseholdsId), house},
        {std::string(Data::Sources::CitizenReporterMapper::ParticipantsId), person},
        {Data::Sources::EventRollupDefinition::Climate().vulnerabilityId, person},
        {Data::Sources::EventRollupDefinition::Deforestation().landscapeId, tree},
    };
}

}  // namespace DataViz::Scenes

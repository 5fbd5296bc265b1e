/*
 * Builds small data sets and reads back colours and children, so that the spatial environment
 * tests can feed a target known values and check what it put into the scene.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "Engine/Math/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Renderer.h"

namespace EnvironmentTesting {

// A data set with one series of the given values, points "P0", "P1", ... labelled "Point 0", ...
inline DataViz::Data::DataSetPtr ValuesSet(std::string id, std::vector<std::string> tags, std::initializer_list<float> values,
                                           std::string title = "Rainfall") {
    auto set = std::make_shared<DataViz::Data::DataSet>();
    set->id = std::move(id);
    set->title = std::move(title);
    set->tags = std::move(tags);
    auto& series = set->series.emplace_back();
    series.name = "Values";
    for (float value : values) {
        // The size is read before the point is added, so numbering starts at 0: the values 100 and
        // 250 become P0 and P1.
        const auto index = std::to_string(series.points.size());
        series.points.emplace_back("P" + index, "Point " + index, value);
    }
    return set;
}

// The object must carry a renderer with a material, as neither pointer is checked.
inline Engine::Color DrawColorOf(const Engine::SceneObject& object) {
    return object.GetComponent<Engine::Renderer>()->GetSharedMaterial()->GetColor();
}

// The live children of an object, pending destruction left out.
inline std::vector<Engine::SceneObject*> LiveChildren(const Engine::SceneObject& object) {
    std::vector<Engine::SceneObject*> children;
    // Children whose destruction is requested can still be listed by the object, so the index runs
    // over them too.
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (!object.GetChild(i).IsDestroyRequested()) children.push_back(&object.GetChild(i));
    return children;
}

}  // namespace EnvironmentTesting

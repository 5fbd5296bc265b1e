#include "DataViz/Visualization/Host/VisualizationHost.h"

#include <utility>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Visualization/Host/VisualizationCompatibility.h"
#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Visualization {

const VisualizationHost::DatasetList& VisualizationHost::AvailableDataSets() const {
    static const DatasetList none;
    const Data::Sources::DataCatalog* source = catalog.Get();
    return source != nullptr ? source->Datasets() : none;
}

Engine::Transform* VisualizationHost::ViewParent() const {
    Engine::Transform* parent = viewParent->Get();
    return parent != nullptr ? parent : &GetTransform();
}

void VisualizationHost::SetDataSet(Data::DataSetPtr data) { *currentData = std::move(data); }

void VisualizationHost::SetVisualization(VisualizationConfig* config) {
    DestroyCurrentView();
    ClearLoading();
    currentConfig->Reset(config);

    const Data::DataSetPtr& data = *currentData;
    if (VisualizationConfig* chosen = CurrentConfig(); chosen != nullptr && data) {
        Views::VisualizationBase* view = nullptr;
        if (VisualizationCompatibility::IsCompatible(chosen, data.get())) {
            view = chosen->CreateView(ViewParent());
        } else {
            Engine::SceneObject& object =
                Engine::SceneObject::Create(std::string(UnavailableObjectName), &ViewParent()->GetSceneObject());
            auto& unavailable = object.AddComponent<Views::UnavailableVisualizationView>();
            unavailable.SetReason(VisualizationCompatibility::Describe(chosen, data.get()));
            view = &unavailable;
        }
        // Owned before it builds, so a build that fails still leaves nothing behind the host.
        currentView->Reset(view);
        if (view != nullptr) view->Bind(data, chosen);
    }
    changed.Raise();
}

void VisualizationHost::ShowLoading(std::string_view message) { ShowStatus(message, DefaultLoadingMessage); }

void VisualizationHost::ShowMessage(std::string_view message) { ShowStatus(message, DefaultErrorMessage); }

void VisualizationHost::ShowStatus(std::string_view message, std::string_view fallback) {
    DestroyCurrentView();
    *loadingMessage = std::string(message.empty() ? fallback : message);
    *isLoading = true;
    changed.Raise();
}

void VisualizationHost::SetLoadingMessage(std::string_view message) {
    if (!*isLoading) return;
    if (message.empty()) message = DefaultLoadingMessage;
    if (message == *loadingMessage) return;
    *loadingMessage = std::string(message);
    changed.Raise();
}

void VisualizationHost::ClearLoading() {
    loadingMessage->clear();
    *isLoading = false;
}

void VisualizationHost::ClearPresentation() {
    DestroyCurrentView();
    ForgetPresentation();
    changed.Raise();
}

void VisualizationHost::DestroyCurrentView() {
    if (Views::VisualizationBase* view = CurrentView()) {
        view->Clear();
        SceneObjectUtil::DestroySafe(&view->GetSceneObject());
    }
    currentView->Reset();
}

void VisualizationHost::SetViewParent(Engine::Transform* parent) { viewParent->Reset(parent); }

void VisualizationHost::AdoptFrom(VisualizationHost* other, Data::Sources::DataCatalog* newCatalog) {
    if (!Engine::IsAlive(other) || other == this) return;
    catalog.Reset(newCatalog);
    configs = other->configs;
    *currentView = *other->currentView;
    *currentConfig = *other->currentConfig;
    *currentData = *other->currentData;
    *isLoading = *other->isLoading;
    *loadingMessage = *other->loadingMessage;
}

void VisualizationHost::DetachForPromotion() {
    currentView->Reset();
    ForgetPresentation();
}

void VisualizationHost::ForgetPresentation() {
    currentConfig->Reset();
    currentData->reset();
    ClearLoading();
}

void VisualizationHost::OnDestroy() { DestroyCurrentView(); }

}  // namespace DataViz::Visualization

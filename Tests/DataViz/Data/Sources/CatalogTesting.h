#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Tests/DataViz/Data/Sources/MapperTesting.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"

namespace CatalogTesting {

using DataViz::Data::DataQueryFilters;
using DataViz::Data::DataSet;
using DataViz::Data::DataSetPtr;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::ApiDataSource;
using DataViz::Data::Sources::DataCatalog;
using DataViz::Data::Sources::DataSourceBase;

inline DataSetPtr MakeSet(std::string id, std::string title = "") {
    auto data = std::make_shared<DataSet>();
    data->id = std::move(id);
    data->title = std::move(title);
    return data;
}

inline TestSupport::ScriptedReply Reply(int status, std::string body,
                                       std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    return TestSupport::ScriptedReply::Of(status, std::move(body), delay);
}

using MapperTesting::Ids;

// A synchronous source handing out the same sets on every read.
class ListSource : public DataSourceBase {
public:
    std::vector<DataSetPtr> sets;
    int reads = 0;

    std::vector<DataSetPtr> LoadAll(const DataQueryFilters*) override {
        ++reads;
        return sets;
    }
};

// Runs routines that belong to nobody else in the test.
class RoutineHost : public Engine::Component {};

// A scene with one catalog, an HTTP source on a local server and journals of the catalog's events.
class CatalogFixture : public TestSupport::RuntimeFixture {
public:
    CatalogFixture() {
        ApiAuthSession::ResetForTests();
        api = &NewApiSource("Api", server);
        services = &Engine::SceneObject::Create("VisualizationServices");
        catalog = &services->AddComponent<DataCatalog>();
        Journal(*catalog, events);
        // Its first frame is behind it, so it will not load by itself once a test gives it a source.
        Step();
    }
    ~CatalogFixture() override { ApiAuthSession::ResetForTests(); }

    // A routine or handler that threw would otherwise only show in the log.
    void TearDown() override { EXPECT_EQ(log.Exceptions(), std::vector<std::string>{}); }

    static ApiDataSource& NewApiSource(std::string name, const TestSupport::LocalHttpServer& on) {
        auto& source = Engine::AssetRegistry::Create<ApiDataSource>(std::move(name));
        source.baseUrl = on.BaseUrl();
        return source;
    }
    static ListSource& NewListSource(std::string name, std::vector<DataSetPtr> sets) {
        auto& source = Engine::AssetRegistry::Create<ListSource>(std::move(name));
        source.sets = std::move(sets);
        return source;
    }

    // "Changed" and "FilterOptionsChanged" in the order raised.
    void Journal(DataCatalog& target, std::vector<std::string>& into) {
        subscriptions.push_back(target.Changed().Subscribe([&into] { into.push_back("Changed"); }));
        subscriptions.push_back(
            target.FilterOptionsChanged().Subscribe([&into] { into.push_back("FilterOptionsChanged"); }));
    }

    static void SignIn() { ApiAuthSession::SetSession("test-token", "bearer", 3600); }

    static bool StepUntil(const std::function<bool()>& condition) { return TestSupport::StepFramesUntil(condition); }
    static void StepFor(std::chrono::milliseconds span) { TestSupport::StepFramesFor(span); }

    TestSupport::LocalHttpServer server;
    ApiDataSource* api = nullptr;
    Engine::SceneObject* services = nullptr;
    DataCatalog* catalog = nullptr;
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace CatalogTesting

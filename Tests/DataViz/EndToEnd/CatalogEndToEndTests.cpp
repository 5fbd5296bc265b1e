#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"
#include "Tools/DemoApi/DemoApiServer.h"

namespace {

using DataViz::Data::DataQueryFilters;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Data::Sources::ApiDataSource;
using DataViz::Data::Sources::ApiHookRegistry;
using DataViz::Data::Sources::DataCatalog;

// Has no behaviour of its own; it only gives the sign-in routine a component to run on.
class SignInHost : public Engine::Component {};

class CatalogEndToEnd : public TestSupport::RuntimeFixture {
protected:
    // The session is static and outlives a test, so it is cleared on both sides and no login
    // carries over.
    CatalogEndToEnd() { ApiAuthSession::ResetForTests(); }
    ~CatalogEndToEnd() override { ApiAuthSession::ResetForTests(); }

    static bool StepUntil(const std::function<bool()>& condition) {
        return TestSupport::StepFramesUntil(condition, std::chrono::seconds(20));
    }
};

TEST_F(CatalogEndToEnd, SignsInAndLoadsEveryAspectOfEveryDomain) {
    Tools::DemoApi::DemoApiOptions options;
    // Port 0 lets the system pick a free port, so the base URL can only be built after Start has
    // succeeded.
    options.port = 0;
    Tools::DemoApi::DemoApiServer demo(options);
    ASSERT_TRUE(demo.Start()) << demo.Error();

    auto& api = Engine::AssetRegistry::Create<ApiDataSource>("ApiDataSource");
    api.baseUrl = "http://127.0.0.1:" + std::to_string(demo.Port());
    Engine::SceneObject& services = Engine::SceneObject::Create("VisualizationServices");
    auto& catalog = services.AddComponent<DataCatalog>();
    catalog.source = &api;

    std::optional<std::string> signInError;
    bool signedIn = false;
    Engine::RoutineHandle signIn = services.AddComponent<SignInHost>().StartRoutine(api.SignInAsync(
        options.user, options.password, [&signedIn] { signedIn = true; },
        [&signInError](const std::string& error) { signInError = error; }));
    // The callbacks write to locals of this test, so the routine is stepped to its end before
    // either is read.
    ASSERT_TRUE(StepUntil([&signIn] { return !signIn.IsRunning(); }));
    ASSERT_TRUE(signedIn) << signInError.value_or("");
    ASSERT_TRUE(ApiAuthSession::IsAuthenticated());

    for (const auto* hook : ApiHookRegistry::All()) {
        SCOPED_TRACE(std::string(hook->Id()));
        DataQueryFilters filters;
        filters.dataType = std::string(hook->Id());
        catalog.SetFilters(filters);
        // Loading must already be on before a frame runs; otherwise the wait below could end at
        // once on the previous hook's data.
        ASSERT_TRUE(catalog.IsLoading());
        ASSERT_TRUE(StepUntil([&catalog] { return !catalog.IsLoading(); }));
        EXPECT_EQ(catalog.StatusMessage(), "Loaded from API.");
        EXPECT_EQ(catalog.LastError(), std::nullopt);
        for (const auto& [aspectId, label] : hook->Aspects()) {
            SCOPED_TRACE(aspectId);
            const auto data = catalog.FindById(aspectId);
            ASSERT_TRUE(data) << label;
            ASSERT_FALSE(data->series.empty());
            EXPECT_FALSE(data->series[0].points.empty());
            EXPECT_EQ(data->GetExtra("data_type"), hook->Id());
        }
    }
    EXPECT_TRUE(log.Exceptions().empty());
}

}  // namespace

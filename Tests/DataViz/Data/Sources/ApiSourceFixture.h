#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/FakeClock.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"

namespace ApiSourceTesting {

// A running runtime with an ApiDataSource asset pointed at a local server, a component to run its
// routines on, a fake clock for the session and one journal of session events and callbacks.
class ApiSourceTest : public TestSupport::RuntimeFixture {
protected:
    ApiSourceTest() {
        DataViz::Data::Sources::ApiAuthSession::ResetForTests();
        source = &Engine::AssetRegistry::Create<DataViz::Data::Sources::ApiDataSource>("TestSource");
        source->baseUrl = server.BaseUrl();
        runner = &ActiveScene().CreateObject("Runner").AddComponent<TestSupport::Probe>();
    }
    ~ApiSourceTest() override { DataViz::Data::Sources::ApiAuthSession::ResetForTests(); }

    static constexpr const char* Token = "tok-5ecret-123";

    void SignIn(int expiresInSeconds = 3600) {
        DataViz::Data::Sources::ApiAuthSession::SetSession(Token, "bearer", expiresInSeconds);
    }

    // Writes "changed" and "ended:<reason>" to the journal as the session raises them.
    void RecordSessionEvents() {
        using DataViz::Data::Sources::ApiAuthSession;
        subscriptions.push_back(ApiAuthSession::SessionChanged().Subscribe([this] { journal.push_back("changed"); }));
        subscriptions.push_back(ApiAuthSession::SessionEnded().Subscribe(
            [this](const std::string& reason) { journal.push_back("ended:" + reason); }));
    }

    // Callbacks that write "error:<text>" and "complete:<count>" to the journal.
    DataViz::Data::Sources::ApiDataSource::ErrorCallback OnError() {
        return [this](const std::string& message) { journal.push_back("error:" + message); };
    }
    DataViz::Data::Sources::DataSourceBase::DataSetsCallback OnComplete() {
        return [this](const std::vector<DataViz::Data::DataSetPtr>& sets) {
            completed = sets;
            journal.push_back("complete:" + std::to_string(sets.size()));
        };
    }

    // Starts the routine and steps frames until it has ended; false when it has not within the limit.
    bool Run(Engine::Routine routine, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        Engine::RoutineHandle handle = runner->StartRoutine(std::move(routine));
        return TestSupport::StepFramesUntil([&] { return !handle.IsRunning(); }, limit);
    }

    // Starts the routine and tells whether it ended inside its first step, before any frame.
    bool EndsAtOnce(Engine::Routine routine) { return !runner->StartRoutine(std::move(routine)).IsRunning(); }

    TestSupport::FakeClock clock;
    TestSupport::LocalHttpServer server;
    DataViz::Data::Sources::ApiDataSource* source = nullptr;
    TestSupport::Probe* runner = nullptr;
    std::vector<std::string> journal;
    std::vector<DataViz::Data::DataSetPtr> completed;
    std::vector<Engine::Subscription> subscriptions;
};

inline TestSupport::ScriptedReply Reply(int status, std::string body) {
    return TestSupport::ScriptedReply::Of(status, std::move(body));
}

// The position of the first header of that name in the request, or -1.
inline int HeaderIndex(const TestSupport::ReceivedRequest& request, const std::string& name) {
    for (std::size_t i = 0; i < request.headers.size(); ++i)
        if (request.headers[i].first == name) return static_cast<int>(i);
    return -1;
}

}  // namespace ApiSourceTesting

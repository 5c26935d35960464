#pragma once
// The control's logic over the recording engine, with a host that lends window numbers only.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "../support/ScriptedPrompt.h"
#include "util/KvError.h"
#include "view3d/control/MemoryEngine.h"
#include "view3d/control/VelkControlLogic.h"

class NullHost : public VelkHost {
public:
    EngineWindow PortWindow(int port) override { return port; }
    EngineWindow SetupWindow() override { return 99; }
    void DoEvents() override { ++events; }
    void LayOut() override { ++layouts; }
    float ScreenWidth() override { return 1280; }
    float ScreenHeight() override { return 1024; }
    int events = 0, layouts = 0;
};

class ControlTest : public ::testing::Test {
protected:
    ControlTest() : ctl(engine, host) { engine.logging = true; }
    void SetUpEngine() {
        ctl.QEL_system_SetUp();
        engine.log.clear();
    }
    // The mesh engine serial behind object id.
    int Serial(int objectId) const { return objectIds.at(objectId); }
    MemMesh& MeshOf(int serial) {
        MemMesh* m = engine.Mesh(serial);
        if (!m) throw std::runtime_error("no live mesh " + std::to_string(serial));
        return *m;
    }
    // The last call named name on mesh serial (or any target when serial is 0).
    MemoryEngine::Call Last(const std::string& name, int serial = 0) const {
        for (auto it = engine.log.rbegin(); it != engine.log.rend(); ++it)
            if (it->name == name && (serial == 0 || it->target == serial)) return *it;
        ADD_FAILURE() << "no call " << name;
        return {};
    }
    MemoryEngine engine;
    NullHost host;
    ScriptedPrompt prompt;
    VelkControlLogic ctl;
    std::map<int, int> objectIds;
};

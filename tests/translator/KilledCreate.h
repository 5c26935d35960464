#pragma once
// The fixture of the dataset-writing tests: a database whose Toe index is long, the ride export
// read, a Create of a form, and a Create run in a child process that is killed at a stage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "../support/TranslatorFixture.h"
#include "translator/TranslatorForms.h"
#include "translator/VantiroSupport.h"

namespace TranslatorTest {

class DatasetWriteTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
        kept = VantiroSupport::Translator();
    }
    void TearDown() override {
        VantiroSupport::WriteDatasetsProbe = nullptr;
        FormsFixture::TearDown();
    }
    // A database whose Toe index is long (so that it is the biggest file a Create writes) and
    // the ride export read again.
    void Fresh() {
        FreshDatabase();
        SetIndex(root, "Suspensions\\Toe\\Toe", 400);
        VantiroSupport::Translator() = kept;
        Name(root, false, "Test", "Kinvo: Front");
    }
    bool Create(const std::string& form = "Kinetic") {
        auto step = TranslatorForms::MakeStep(form, dir.Path("exports"));
        step->Load();
        return step->Create();
    }
    // How many indexes of the independent kinematics name the new "Test" dataset.
    int IndexesNamingTest() const {
        int n = 0;
        for (const char* kind : {"Kin_Indy/IndKin", "Dive/Dive", "Longitudinal/SusX", "Camber/Camber",
                                 "Lateral/SusLat", "Toe/Toe"})
            n += Read(std::string("Suspensions/") + kind + ".ind").find("Test` Kinvo: Front`") != std::string::npos;
        return n;
    }
    VantiroSupport::TranslatorState kept;
};

// Runs a Create in a child process that is killed with SIGKILL at the given stage.
inline void KilledCreate(const std::function<bool()>& create, const std::string& stage, int done) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        VantiroSupport::WriteDatasetsProbe = [&](const std::string& s, int n) {
            if (s == stage && n == done) raise(SIGKILL);
        };
        create();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << stage << " " << done << " was not reached";
}

}  // namespace TranslatorTest

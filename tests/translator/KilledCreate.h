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

// A Create in a child process (a second program) that stops at the given stage and waits there
// until it is let go on or killed; the test, meanwhile, is the other program.
class PausedCreate {
public:
    PausedCreate(const std::function<bool()>& create, const ScriptedPrompt& prompt, const std::string& stage, int done) {
        int paused[2], go[2], said[2];
        if (pipe(paused) != 0 || pipe(go) != 0 || pipe(said) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(paused[0]);
            close(go[1]);
            close(said[0]);
            VantiroSupport::WriteDatasetsProbe = [&](const std::string& s, int n) {
                if (s != stage || n != done) return;
                char c = 'p';
                if (write(paused[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(3);
            };
            const bool ok = create();
            const std::string out = std::string(ok ? "1" : "0") + prompt.All();
            for (size_t at = 0; at < out.size();) {
                const ssize_t w = write(said[1], out.data() + at, out.size() - at);
                if (w <= 0) break;
                at += static_cast<size_t>(w);
            }
            _exit(0);
        }
        close(paused[1]);
        close(go[0]);
        close(said[1]);
        go_ = go[1];
        said_ = said[0];
        char c = 0;
        // Blocks until the child is at the stage, or has ended without reaching it.
        reached_ = read(paused[0], &c, 1) == 1;
        close(paused[0]);
    }
    ~PausedCreate() {
        if (child_ > 0 && !ended_) Kill();
        if (go_ >= 0) close(go_);
        if (said_ >= 0) close(said_);
    }
    bool Reached() const { return reached_; }
    pid_t Pid() const { return child_; }
    // Lets it go on to its end; true when its Create said it succeeded. `said`: its messages.
    bool Finish(std::string& said) {
        char c = 'g';
        if (write(go_, &c, 1) != 1) return false;
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(said_, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(child_, &status, 0);
        ended_ = true;
        said = out.empty() ? std::string() : out.substr(1);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out.empty() && out[0] == '1';
    }
    void Kill() {
        kill(child_, SIGKILL);
        int status = 0;
        waitpid(child_, &status, 0);
        ended_ = true;
    }

private:
    pid_t child_ = -1;
    int go_ = -1, said_ = -1;
    bool reached_ = false, ended_ = false;
};

}  // namespace TranslatorTest

#pragma once
// The default template opened from a program folder of the test's own, as File New leaves it.
#include <fstream>
#include <iterator>
#include <string>

#include "app/modMCS.h"
#include "tests/support/FileIoFixture.h"

// The model as Save writes it, each call into a file of its own: two calls tell whether anything
// an entry could change reached the model, and a failed Save shows as its messages.
template <class Base>
class WithSavedModel : public Base {
protected:
    std::string SavedModel() {
        const std::string path = lastSaved_ = this->dir.Path("saved-" + std::to_string(++saves_) + ".kvm");
        this->prompt.Clear();
        if (!this->Save(path)) return "Save failed: " + this->prompt.All();
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The file the last SavedModel wrote.
    const std::string& LastSaved() const { return lastSaved_; }

private:
    int saves_ = 0;
    std::string lastSaved_;
};

class TemplateModelTest : public WithSavedModel<FileIoTest> {
protected:
    void SetUp() override {
        FileIoTest::SetUp();
        Open(TemplatePath());
        ModelChanged = false;
        prompt.Clear();
    }
};

#pragma once
// The default template opened from a program folder of the test's own, as File New leaves it.
#include <fstream>
#include <iterator>
#include <string>

#include "app/ModelTables.h"
#include "app/modMCS.h"
#include "app/modPoints.h"
#include "tests/support/FileIoFixture.h"

// Every "(SYM)" point that does not lie at the mirror image of the point it is named after, as
// "name (x, y, z)" lines; "" when all twins are mirrored.
inline std::string UnmirroredTwins() {
    std::string wrong;
    for (const PointRecord& twin : Points) {
        const std::string& n = twin.Name;
        if (n.size() <= 5 || n.compare(n.size() - 5, 5, "(SYM)") != 0) continue;
        const int p = modPoints::FindPointIndex(n.substr(0, n.size() - 5));
        if (p < 1) continue;
        bool same = true;
        for (int k = 1; k <= 3; ++k) same = same && twin.Coord(k) == MirrorSigns[k] * Points[p].Coord(k);
        if (!same)
            wrong += n + " (" + std::to_string(twin.X) + ", " + std::to_string(twin.Y) + ", " + std::to_string(twin.Z) + ")\n";
    }
    return wrong;
}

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

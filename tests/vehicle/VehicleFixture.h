#pragma once
// The default template opened from a program folder of the test's own, as File New leaves it.
#include "app/modMCS.h"
#include "tests/support/FileIoFixture.h"

class TemplateModelTest : public FileIoTest {
protected:
    void SetUp() override {
        FileIoTest::SetUp();
        Open(TemplatePath());
        ModelChanged = false;
        prompt.Clear();
    }
};

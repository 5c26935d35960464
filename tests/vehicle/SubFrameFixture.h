#pragma once
// A model with a symmetric "SUBFRAME" body and the sub-frame free, for the sub-frame tests of the
// generator and of its window; the grounding is freed again afterwards.
#include <string>

#include "app/modCreateDelete.h"
#include "editors/vehicle/SubFrame.h"

template <class Base>
class WithSubFrameBody : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        std::string letter = "SF";
        int show = 1, index = kKeep;
        modCreateDelete::CreateBodyStatement("SUBFRAME", 1, letter, show, index);
        SubFrame::SetGrounded(false);
    }
    void TearDown() override {
        SubFrame::SetGrounded(false);
        Base::TearDown();
    }
};

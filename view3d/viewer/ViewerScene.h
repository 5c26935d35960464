#pragma once
// The model viewer's scene, free of any window: the copies Draw hands over, the frames (load
// cases and the design position), the cameras framing the design position, one drawing-control
// object per graphic element, their placement per frame, the animation's frame sequence and the
// part editor's choices. It drives the drawing control's logic; frmViewer is its window.
#include <array>
#include <string>
#include <vector>

#include "view3d/control/VelkControlLogic.h"

// What the main window's Draw passes (1-based like the tables it comes from; entry 0 unused).
struct ViewerInput {
    int nPnts = 0;
    std::vector<std::array<float, 3>> Pnts;  // 1..nPnts
    int nGp = 0;
    std::vector<std::array<int, 4>> GPin;    // 1..nGp: point 1 index, point 2 index, kind, colour
    std::vector<std::array<float, 4>> GPval; // 1..nGp: Param1..Param3, Alpha
    std::vector<std::string> pntNames, gpNames;
    int nLoads = 0;
    std::vector<std::vector<std::array<float, 3>>> Rpnts;  // [case 1..nLoads][point 1..nPnts]
    std::vector<std::string> loadNames;                   // 1..nLoads
    std::string matName, cusName;
};

// The input from the model tables, with the solved positions when withCases.
ViewerInput BuildViewerInput(bool withCases);

class ViewerScene {
public:
    explicit ViewerScene(VelkControlLogic& qel) : QEL(qel) {}

    // Window load: Fast Coils ticked, slider 25, scene not ready, leaf springs pending.
    void Load();
    // Steps of the start-up that touch no window: copies, library, frames, first reported case,
    // then the scene set-up for the design frame.
    void Start(const ViewerInput& in, bool withCases);
    void SetUpScene(int frame);
    void FrameExtent(int frame, float& cx, float& cy, float& cz, float& r) const;
    void CreateSceneObjects(int frame);
    void PlaceSceneObjects(int frame);

    // Animation.
    static int IntervalMs(int sliderValue);  // 1000 / value, halves to even
    bool CanAnimate() const { return CaseCount > 0 && FirstReportedCase > 0; }
    void StartAnimation();
    int NextFrame();  // one tick: the frame to show
    void ShowFrame(int frame);

    // Part list and editor (positions 1-based).
    void PickPart(int part);
    bool EditPart();                 // false: no part picked
    void LibraryBarChanged(int value);
    void TransparencyBarChanged(int value);
    void Keep(const std::string& texture, bool shiny);
    void Exit();
    static int TransparencyOf(float alpha);  // alpha x 10, halves to even

    int DesignFrame() const { return CaseCount + 1; }
    const Vec3& Point(int frame, int point) const { return FramePoints.at(frame).at(point); }

    VelkControlLogic& QEL;
    int PointCount = 0, ElementCount = 0, CaseCount = 0;
    std::vector<std::array<int, 5>> ElementCodes;      // [element][1..4]
    std::vector<std::array<float, 5>> ElementValues;   // [element][1..4]
    std::vector<std::vector<Vec3>> FramePoints;        // [frame][point]
    std::vector<std::string> PointNames, ElementNames, CaseNames;
    std::string CustomName;
    int LibraryMaterialCount = 0;
    std::vector<int> ObjectIds;          // [element], 0 = not drawn
    std::vector<float> ObjectLengths;    // [element]
    std::vector<int> ObjectMaterials;    // [element]: the engine material the object was given
    std::vector<int> LeafSpringObjectIds, LeafSpringMaterials;  // [spring]
    std::array<int, 2> LightIds{};
    int32_t EditMaterial = 0;
    bool SceneReady = false;
    int FirstReportedCase = 0;
    bool LeafSpringsPending = true;
    bool FastCoils = true;
    int SliderValue = 25;
    int CurrentFrame = 0, FrameStep = 1;
    float FrameInterval = 40;
    int SelectedPart = 0;
    int EditLibraryMaterial = 0;
    int TransparencyValue = 10;

private:
    bool pointOk(int index) const { return index >= 1 && index <= PointCount; }
    bool drawable(int element) const;
    void colour(int element, int objectId, float emissiveAlpha);
    void placeElement(int i, int frame);
    void placeLeafSprings(int frame);
};

#pragma once
// The graphic-element editor without its window: the list of elements (mirror twins, the
// records named "<name>(SYM)" right after their element, are never listed), the entry panel on
// the right that configures itself from the element kind's catalogue entry, and Apply's append
// and update roads, which keep every twin right after its element. The window frmGraphics
// shows this state and passes the user's actions in.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "util/BoxEntry.h"
#include "util/ListTarget.h"

// A list of the entry panel. Selecting an entry, from code as well as by the user, runs the
// panel's handling of that list, as the window's own list boxes do.
class PanelList : public MemoryList {
public:
    void SetListIndex(int position) override {
        MemoryList::SetListIndex(position);
        if (onSelect) onSelect();
    }
    std::function<void()> onSelect;
};

// How a control of the panel is painted.
enum class Paint {
    Normal,   // white
    Missing,  // red: a required entry is missing
    Unused,   // a parameter box the kind does not use: button face, text invisible
};

class GraphicsPanel {
public:
    enum Control { kComment, kKind, kPoint1, kPoint2, kOrientation, kColor, kParam1, kParam2, kParam3, kControls };
    static constexpr const char* kRequiredMessage = "Information in Red is Required.";

    GraphicsPanel();
    GraphicsPanel(const GraphicsPanel&) = delete;
    GraphicsPanel& operator=(const GraphicsPanel&) = delete;

    // The kind list from the catalogue, the three point lists with every body and its points,
    // the colours of MaterialLibrary and the model's distance unit beside the parameter boxes.
    void FillLists();
    void FillColorCombobox();

    // A typed or code-set text of the comment or a parameter box (raises the edit notice).
    void SetText(Control c, const std::string& text);
    const std::string& Text(Control c) const;
    // Leaving parameter box k (1..3): in inch and foot models the box shows its number as
    // "#,###.00", in millimetre, centimetre and metre models as "#,###" (0 shows empty). A text
    // Apply would refuse (no number by the shared reading, a comma outside the thousands places,
    // beyond a Single) is left as typed, and so is any text in other units.
    void LeaveParameter(int k);

    // The entry check: paints each tested control red or white; false (after the message, which
    // names every missing entry's box) when anything required is missing.
    bool CheckEntries();
    void ClearEntries();

    // The chosen kind's number (its tag), 0 when none; the kind list's text, "" when none.
    int KindNumber() const;
    std::string KindText() const;

    // What a point list's chosen entry is. Body headings and the blank last entry are no points.
    enum class Entry { None, Blank, Heading, Point };
    static Entry EntryOf(const ListTarget& list);
    // Selects the entry of the point numbered `pointNumber`; false (selection unchanged) when
    // the list has none.
    static bool ChoosePoint(ListTarget& list, int pointNumber);

    // The number parameter box k (0..2) holds as typed, or why it is refused, naming the box by
    // its caption: the digit-grouping commas the box shows ("1,500", "-2,500.00") are taken out
    // where they group thousands; any other text that is no number, or a number beyond a Single
    // (the file's field), is refused. An empty box is 0.
    ::BoxNumber ReadParameter(int k) const;
    // Parameter box k (0..2) as the messages name it: its frame's caption.
    std::string ParameterName(int k) const;

    PanelList Kinds, Point1, Point2, Orientation, Colors;
    bool NonSymmetric = false;  // chkSymmetric: ticked means no mirror twin

    std::array<std::string, 3> ParamCaption;  // the parameter frames' captions
    std::array<bool, 3> ParamEnabled{true, true, true};
    std::array<bool, 3> UnitVisible{true, true, true};
    std::array<bool, 3> UnitEnabled{true, true, true};
    std::string UnitLabel = "mm";
    bool Point2Enabled = true;
    bool OrientationEnabled = true;
    std::string OrientationCaption = "Orientation Point";
    std::array<Paint, kControls> Paints{};

    // Every edit in the panel calls this (the editor enables Apply).
    std::function<void()> onEdit;

private:
    void edited() {
        if (onEdit) onEdit();
    }
    void listSelected(Control c, const ListTarget& list);
    void cboGraphicElementTypes_Click();  // the kind configuration

    std::string comment_;
    std::array<std::string, 3> param_;
};

class GraphicsEditor {
public:
    // One row of the element list: key "K<index in Graphics>" and the element's name.
    struct Row {
        std::string key, text;
    };
    static constexpr int kDesignListWidth = 3255;  // twips

    GraphicsEditor();
    GraphicsEditor(const GraphicsEditor&) = delete;
    GraphicsEditor& operator=(const GraphicsEditor&) = delete;

    void Form_Load();
    void FillListView();
    // Shows the element of list row `row` (1-based) in the panel and selects the row.
    void lvwGraphics_ItemClick(int row);
    void FillGraphicInfromation();
    // False when nothing was stored: an entry missing or refused (its box red, with its message).
    bool cmdApply_Click();
    void cmdAddGraphicElement_Click();
    void cmdDeleteGraphicElement_Click();
    // True when the window is to be unloaded.
    bool cmdOK_Click();

    // The list's width (twips) as the window lays it out; the column follows it.
    void SetListWidth(int twips);
    int ColumnWidth() const;

    GraphicsPanel Panel;
    std::vector<Row> Rows;
    int SelectedRow = 0;  // 1-based, 0 for none
    int CurrentGraphic = 0;
    int CurrentListRow = 0;
    bool AddingGraphic = false;
    bool ApplyEnabled = false;
    // Entries typed or chosen since the element was shown or last stored (Apply turns
    // ApplyEnabled off even when it refuses them; these stay until stored or dropped).
    bool Unapplied = false;
    bool AddEnabled = false, DeleteEnabled = false;
    // Set by Add: the comment box is to get the focus.
    bool FocusComment = false;

private:
    int listWidth_ = kDesignListWidth;
};

// TTableForm: the translation-table editor. It shows the 256 levels of one frequency point
// beside their raw readings (11 pairs of a RAW and a dBm column, 24 rows each), highlights the
// live raw reading, and lets the operator change the levels; the main form stores them after OK.
#pragma once

#include "DialogForm.h"
#include "Grids.h"
#include "LevelEdits.h"

#include <cstdint>
#include <functional>
#include <string>

class TTableForm : public TDialogForm {
    LB_CLASS(TTableForm, TDialogForm)
    using TDialogForm::TDialogForm;

    TznPanel* P = nullptr;
    TStringGrid* T = nullptr;
    TznSpeedButton* znSpeedButton6 = nullptr; // Interpolate
    TznSpeedButton* znSpeedButton7 = nullptr; // Copy
    TznSpeedButton* znSpeedButton1 = nullptr; // Offset
    TznSpeedButton* znSpeedButton2 = nullptr; // Fill
    TznSpeedButton* znSpeedButton4 = nullptr; // Graph
    TznSpeedButton* znSpeedButton5 = nullptr; // OK
    TznSpeedButton* znSpeedButton3 = nullptr; // Cancel

    LevelArray Values{};
    std::string FrequencyText;
    uint8_t CurrentRaw = 0;
    bool Modified = false;

    // Loads 256 levels and the point's frequency text into the grid.
    void SetValues(const LevelArray& levels, const std::string& text);
    // Moves the live highlight to `raw`.
    void SetCurrentRaw(uint8_t raw);
    // Bound by the main form: reads the 256 levels of a point of the open table for Copy; false
    // after showing levelcore's error.
    std::function<bool(int64_t Frequency, LevelArray& Levels)> ReadLevels;

    // Also binds the graph window's drag edits to this editor (the graph window is created
    // first); FormDestroy undoes that.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormHide(TObject* Sender);
    void TDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void TSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void TDblClick(TObject* Sender);
    void TKeyPress(TObject* Sender, char& Key);
    void znSpeedButton6Click(TObject* Sender);
    void znSpeedButton7Click(TObject* Sender);
    void znSpeedButton1Click(TObject* Sender);
    void znSpeedButton2Click(TObject* Sender);
    void znSpeedButton4Click(TObject* Sender);
    void znSpeedButton5Click(TObject* Sender);
    void znSpeedButton3Click(TObject* Sender);

private:
    // The raw reading of a cell (256..263 are the inert places of the last pair).
    int CellToRaw(int col, int row) const;
    void WriteRawCell(uint8_t raw);
    void EditValue(int raw, int col, int row);
    bool RunFillForm(const char* caption, const char* label, bool fillMode);
    // Shows the edited levels in the grid and the graph and marks them modified.
    void ShowEdited();
    // A level changed by a drag in the graph window.
    void GraphLevelEdited(int raw, double level);
};

extern TTableForm* TableForm;

// TznPanel: the bevelled panel with a one-line caption; Enable4All carries its Enabled state
// down to its children.
#pragma once

#include "Zncustompanel.h"

class TznPanel : public TznCustomPanel {
    LB_CLASS(TznPanel, TznCustomPanel)
    explicit TznPanel(TComponent* AOwner);

    bool Abbreviate() const { return FAbbreviate; }
    void SetAbbreviate(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    int Indent() const { return FIndent; }
    void SetIndent(int value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool Enable4All() const { return FEnable4All; }
    void SetEnable4All(bool value) { FEnable4All = value; }

    // Also sets Enabled of the children whose Tag is 0 or more, when Enable4All is set.
    void SetEnabled(bool value) override;
    void Dispatch(TMessage& m) override;

protected:
    void Paint() override;

private:
    bool FAbbreviate = false;
    TAlignment FAlignment = taCenter;
    int FIndent = 0;
    TTextLayout FLayout = tlCenter;
    bool FEnable4All = true;
};

namespace Znpanel {
void Register();
}

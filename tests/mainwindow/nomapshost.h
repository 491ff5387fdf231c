#pragma once

#include "mainwindow/frmprefs.h"

// A frame with no map windows for the Preferences dialog, counting what the
// dialog asks of it.
class NoMapsHost final : public PrefsHost {
public:
    void ChangeCaptions(GreatCircleClass&) override { ++changeCaptions; }
    void ClearBeamLabels() override { ++clearBeamLabels; }
    void EraseLabels() override { ++eraseLabels; }
    frmUSGrid* USGrid() const override { return nullptr; }
    frmWorldGrid* WorldGrid() const override { return nullptr; }
    void SetMainCaption() override {}

    int changeCaptions = 0;
    int clearBeamLabels = 0;
    int eraseLabels = 0;
};

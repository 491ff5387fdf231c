#pragma once

#include <array>

// The North America map's labels: text and the picture pixel (column, row) of
// each label's top-left corner.
struct USLabelPlace {
    const char* text;
    int column;
    int row;
};

// Field designators, Label1(0) .. Label1(19).
extern const std::array<USLabelPlace, 20> FieldLabelPlaces;
// State abbreviations in the order of the states' full names, LabelState(0) .. (48).
extern const std::array<USLabelPlace, 49> StateLabelPlaces;

#pragma once

// Where each backend draws the controls of each window, in dialog units: one table in the
// source tree, written from one backend and read by both, so that the two are compared
// control by control. A line: the window and its state, the control id, then its left,
// top, right and bottom edges.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct CPlacedControl {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // A check box or radio button: Qt widens it to its caption where there is room, so
    // its width is the backend's own.
    bool ownWidth = false;
    // A combo box: each backend gives it the height of its own selection field.
    bool ownHeight = false;
};

// A window's controls by their id, "-1#2" for the second of several with the same id
// (in template order).
using CPlacedControls = std::map<std::string, CPlacedControl>;
// The window's state ("main-2-full") to its controls.
using CLayoutTable = std::map<std::string, CPlacedControls>;

// Adds a control the window shows, in template order.
inline void AddPlaced(CPlacedControls& controls, int id, const CPlacedControl& control)
{
    std::string key = std::to_string(id);
    for (int n = 2; controls.count(key); ++n)
        key = std::to_string(id) + "#" + std::to_string(n);
    controls[key] = control;
}

inline CLayoutTable ReadLayoutTable(const std::string& path)
{
    CLayoutTable table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string state;
        std::string id;
        CPlacedControl control;
        if (fields >> state >> id >> control.left >> control.top >> control.right >> control.bottom)
            table[state][id] = control;
    }
    return table;
}

inline bool WriteLayoutTable(const std::string& path, const CLayoutTable& table)
{
    std::ofstream out(path);
    out << "# Written by ui_parity_tests (Linux) with ZANVIK_WRITE_LAYOUT=PATH; read by both backends.\n";
    out << "# window-state id left top right bottom, in dialog units\n";
    for (const auto& [state, controls] : table) {
        for (const auto& [id, c] : controls) {
            char line[160];
            std::snprintf(line, sizeof line, "%s %s %.2f %.2f %.2f %.2f\n", state.c_str(), id.c_str(), c.left, c.top, c.right, c.bottom);
            out << line;
        }
    }
    return bool(out);
}

// What differs by more than a pixel of rounding between a window as drawn and as the
// table has it: a line per control, empty when they agree. unitX and unitY are the
// window's pixels per dialog unit.
inline std::vector<std::string> CompareLayout(
    const std::string& state, const CPlacedControls& drawn, const CPlacedControls& expected, double unitX, double unitY)
{
    std::vector<std::string> faults;
    const auto agree = [](double a, double b, double unit) { return std::abs(a - b) * unit <= 1.01; };
    for (const auto& [id, want] : expected) {
        const auto found = drawn.find(id);
        if (found == drawn.end()) {
            faults.push_back(state + ": control " + id + " is not shown");
            continue;
        }
        const CPlacedControl& got = found->second;
        const bool same = agree(got.left, want.left, unitX) && agree(got.top, want.top, unitY)
            && (got.ownWidth || agree(got.right, want.right, unitX)) && (got.ownHeight || agree(got.bottom, want.bottom, unitY));
        if (!same) {
            char line[200];
            std::snprintf(line, sizeof line, "%s: control %s at %.2f %.2f %.2f %.2f, not %.2f %.2f %.2f %.2f", state.c_str(), id.c_str(),
                got.left, got.top, got.right, got.bottom, want.left, want.top, want.right, want.bottom);
            faults.push_back(line);
        }
    }
    for (const auto& [id, got] : drawn) {
        if (!expected.count(id))
            faults.push_back(state + ": control " + id + " is shown, the table has none");
    }
    return faults;
}

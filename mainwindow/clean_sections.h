#pragma once
// The twelve sections of a cleaning run, in run order: the page that makes a
// section take part, its status label, log title, whether the run counts its
// items, and its boxes.
#include <array>

#include "mainwindow/Form1.h"
#include "mainwindow/section_boxes.h"

struct CleanSectionInfo {
  CleanSection section;
  const char* frame;  // the page whose section runs when clean-all is clear
  const char* label;
  const char* title;
  // The run counts each item done; the Netscape and IE cleaners count
  // their own steps.
  bool countsItems;
  // The item boxes; null for a section run as one item without a box.
  SectionBoxes boxes;
};

inline constexpr int kCustomFileItem = 2;  // of the hard-disk section

extern const std::array<CleanSectionInfo, 12> kCleanSections;

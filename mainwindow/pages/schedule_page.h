#pragma once
// The scheduling page: the cleaning task's triggers.
#include <functional>
#include <memory>

#include "mainwindow/pages/main_window_page.h"

class SchedulePage : public MainWindowPage {
 public:
  using MainWindowPage::MainWindowPage;

  TSY_CONTROL(Frame, Frame_Schedule);
  TSY_CONTROL_IN(ListBox, lstSchedule, Frame_Schedule);
  TSY_CONTROL_IN(TextBox, txtDate, Frame_Schedule);
  TSY_CONTROL_IN(TextBox, txtTime, Frame_Schedule);
  TSY_CONTROL_IN(CommandButton, cmdAddScheduled, Frame_Schedule);
  TSY_CONTROL_IN(CommandButton, cmdRemoveScheduled, Frame_Schedule);
  TSY_CONTROL_IN(CommandButton, cmdWizard, Frame_Schedule);
  TSY_CONTROL_IN(ComboBox, ComboInterval, Frame_Schedule);
  TSY_CONTROL_IN(CheckBox, chkRunAuto, Frame_Schedule);

  platform::forms::Frame& PageFrame() override { return Frame_Schedule; }
  void Design() override;

  void cmdAddScheduled_Click();
  void cmdRemoveScheduled_Click();
  void cmdWizard_Click();
  // Re-reads the task's triggers into lstSchedule.
  void ListScheduledTriggers();
  // Finds or creates the task as the window loads and lists its triggers.
  void InitScheduleFrame();
  // Lets go of the Schedule library's objects as the window closes.
  void ReleaseScheduleObjects();

 private:
  struct SchedulerObjects;  // the Schedule object, the Job and its position
  void GetSchedulerJob();
  void ResetScheduleBoxes();
  bool ScheduleStepFailed(const std::function<void()>& step);

  std::shared_ptr<SchedulerObjects> scheduler_;
};

#pragma once
// What the cleaning engine needs from whoever runs it: the options it reads
// live at every use (the shredder, the ticked browser steps), the log it
// writes, the progress it reports, the DLL search's stop flag and excluded
// folders. The program connects its main window at start-up; tests connect
// their own host.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The browsers whose run the engine walks step by step.
enum class Browser { InternetExplorer, Netscape };

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Whether files are overwritten before they are deleted, and how many
  // overwrite passes; both read again for every file.
  virtual bool ShredBeforeDelete() = 0;
  virtual int ShredPasses() = 0;
  // Whether the browser step behind box `box` of its section is ticked.
  virtual bool BrowserStepTicked(Browser browser, int box) = 0;
  // The number of built-in plug-ins ticked for the run.
  virtual int TickedBuiltInPluginCount() = 0;

  // Appends one line to the run's log.
  virtual void AppendLog(const std::string& line) = 0;
  // One step of a browser's run is done: counted and shown.
  virtual void BrowserStepDone(Browser browser) = 0;
  // `bytes` more of the shredder page's job are shredded: counted and shown.
  virtual void ShredBytesDone(std::uint64_t bytes) = 0;
  // Hidden data was hidden or shown: the Show/Hide buttons follow.
  virtual void RefreshShowHide() = 0;
  // The engine's own form has closed: the window that ran it works again.
  virtual void ReenableWindow() = 0;

  // The DLL search: whether the user stopped it, the folders never entered
  // (exact paths), and a DLL found (unless the user excluded the file;
  // `isSystem` as the list keeps it).
  virtual bool DllSearchStopped() = 0;
  virtual std::vector<std::string> ExcludedDllFolders() = 0;
  virtual void AddFoundDll(const std::string& path, bool& isSystem) = 0;
};

// The host the engine works for from now on (nullptr: none).
void ConnectRunHost(std::shared_ptr<RunHost> host);
// The connected host; stops the program when there is none.
RunHost& TheRunHost();

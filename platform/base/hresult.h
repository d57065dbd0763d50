/*
 * HRESULT constants and helpers, all constexpr so they can serve as switch labels and in constant
 * expressions. Failure codes have the top bit set; success codes, S_FALSE and the SCHED_S_ group
 * included, do not. HRESULT_FROM_WIN32 maps 0 to S_OK rather than 0x80070000, and
 * HRESULT_FROM_RUNTIME_ERROR keeps only the low 16 bits of the number: 53 becomes 0x800A0035.
 */
#pragma once
// HRESULT codes of COM, the shell and the outside controls.
#include "platform/base/wintypes.h"

// Takes the unsigned bit pattern, so literals above 0x7FFFFFFF can initialise the result without a
// narrowing error; if HRESULT is a signed 32-bit type, those patterns come out negative, which is
// what FAILED tests.
constexpr HRESULT MakeHResult(DWORD value) { return static_cast<HRESULT>(value); }
// S_FALSE (1) also succeeds, so a caller that needs exactly S_OK must compare with it rather than
// use this test.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
// A Win32 error as an HRESULT (0x8007xxxx).
constexpr HRESULT HRESULT_FROM_WIN32(DWORD code) { return code == 0 ? 0 : MakeHResult(0x80070000u | (code & 0xFFFFu)); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002u);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003u);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057u);
// Matches HRESULT_FROM_WIN32(2): 0x80070000 | 2 gives 0x80070002, so both spellings compare equal.
constexpr HRESULT HRESULT_FILE_NOT_FOUND = MakeHResult(0x80070002u);
constexpr HRESULT HRESULT_BAD_NETPATH = MakeHResult(0x80070035u);
constexpr HRESULT HRESULT_FILE_EXISTS = MakeHResult(0x80070050u);
constexpr HRESULT HRESULT_MOD_NOT_FOUND = MakeHResult(0x8007007Eu);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154u);
constexpr HRESULT RPC_E_DISCONNECTED = MakeHResult(0x80010108u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005u);
constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000Au);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000Eu);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeHResult(0x8002802Bu);
constexpr HRESULT TYPE_E_CANTLOADLIBRARY = MakeHResult(0x80029C4Au);

// Written as plain non-negative literals, not through MakeHResult, so SUCCEEDED holds for every
// SCHED_S_ value and FAILED for none.
constexpr HRESULT SCHED_S_TASK_READY = 0x00041300;
constexpr HRESULT SCHED_S_TASK_RUNNING = 0x00041301;
constexpr HRESULT SCHED_S_TASK_DISABLED = 0x00041302;
constexpr HRESULT SCHED_S_TASK_HAS_NOT_RUN = 0x00041303;
constexpr HRESULT SCHED_S_TASK_NO_MORE_RUNS = 0x00041304;
constexpr HRESULT SCHED_S_TASK_NOT_SCHEDULED = 0x00041305;
constexpr HRESULT SCHED_S_TASK_TERMINATED = 0x00041306;
constexpr HRESULT SCHED_S_TASK_NO_VALID_TRIGGERS = 0x00041307;
constexpr HRESULT SCHED_S_EVENT_TRIGGER = 0x00041308;
// The SCHED_E_ codes carry the top bit and so count as failures.
constexpr HRESULT SCHED_E_TRIGGER_NOT_FOUND = MakeHResult(0x80041309u);
constexpr HRESULT SCHED_E_TASK_NOT_READY = MakeHResult(0x8004130Au);
constexpr HRESULT SCHED_E_TASK_NOT_RUNNING = MakeHResult(0x8004130Bu);
constexpr HRESULT SCHED_E_ACCOUNT_INFORMATION_NOT_SET = MakeHResult(0x8004130Du);
constexpr HRESULT SCHED_E_NO_SECURITY_SERVICES = MakeHResult(0x80041312u);
constexpr HRESULT SCHED_E_UNKNOWN_OBJECT_VERSION = MakeHResult(0x80041313u);
constexpr HRESULT SCHED_E_SERVICE_NOT_RUNNING = MakeHResult(0x80041315u);

// A runtime error number n raised inside an automation server crosses the
// COM boundary as 0x800A0000 + n; the client's runtime turns it back into n.
constexpr HRESULT HRESULT_FROM_RUNTIME_ERROR(int number) { return MakeHResult(0x800A0000u | (number & 0xFFFF)); }

// The type-library information component, reached as the program reaches
// it: activated by class identity through the machine's registry.
#include <gtest/gtest.h>

#include "platform/base/runtime_error.h"
#include "platform/com/automation.h"
#include "platform/com/type_lib_info.h"
#include "platform/files/stand_in.h"
#include "platform/registry/advapi32.h"
#include "fixtures/error_capture.h"
#include "fixtures/temp_machine.h"

namespace tessaly::testing {
namespace {

using namespace platform::com;

constexpr const char* kLibrary = "{11111111-2222-3333-4444-555555555555}";
constexpr const char* kFirstClass = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

// Builds a module file's content: the header line made from the given fields, followed by 100 NUL
// bytes.
std::string Header(std::vector<std::pair<std::string, std::string>> fields) {
  return platform::files::StandInLine(fields) + std::string(100, '\0');
}

class TypeLibInfoTest : public ::testing::Test {
 protected:
  // The fixture holds five modules. server.dll has a library identity and two classes, the first
  // written in lower case. A copy in another folder, under an upper-case name, has one class. One
  // file has a library but no class, one has no header at all, and one has only a version field.
  TypeLibInfoTest()
      : machine_(TestMachine()
                     .file("C:\\lib\\server.dll",
                           Header({{"typelib", "{11111111-2222-3333-4444-555555555555}"},
                                   {"coclass",
                                    "{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee},{12345678-1234-1234-1234-123456789ABC}"}}))
                     .file("C:\\lib\\copy\\SERVER.DLL", Header({{"typelib", "{11111111-2222-3333-4444-555555555555}"},
                                                                {"coclass", "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"}}))
                     .file("C:\\lib\\noclass.dll", Header({{"typelib", "{11111111-2222-3333-4444-555555555555}"}}))
                     .file("C:\\lib\\plain.dll", "no header here")
                     .file("C:\\lib\\versioned.dll", Header({{"version", "1.2.3.4"}}))) {}

  // Activates a fresh component by class identity through the registry on every call.
  ComPtr<IDispatch> Component() { return NewObject(CLSID_TypeLibInfo); }
  ComVariant Library(const std::string& path) {
    // Calls the component's from-file method with a path, and the result holds the library object.
    return Invoke(Component().get(), kDispidTypeLibInfoFromFile, DISPATCH_METHOD, {ComVariant::String(path)});
  }
  // Indexes the library's class collection starting at 1 and returns that class's identity string.
  std::string ClassOf(const std::string& path, int index) {
    ComVariant info = Invoke(Library(path).AsObject().get(), kDispidTypeLibCoClasses, DISPATCH_PROPERTYGET,
                             {ComVariant::Long(index)});
    return Invoke(info.AsObject().get(), kDispidCoClassGuid, DISPATCH_PROPERTYGET).AsString();
  }

  TempMachine machine_;
};

TEST_F(TypeLibInfoTest, CopiesShareTheIdentityInTheirContent) {
  EXPECT_EQ(
      Invoke(Library("C:\\lib\\server.dll").AsObject().get(), kDispidTypeLibGuid, DISPATCH_PROPERTYGET).AsString(),
      kLibrary);
  // The identity is stored in lower case but comes back upper case and braced.
  EXPECT_EQ(ClassOf("C:\\lib\\server.dll", 1), kFirstClass);  // upper-case, braced
  // The path is matched without regard to case and reaches the copy, whose content names the same
  // first class.
  EXPECT_EQ(ClassOf("C:\\LIB\\COPY\\server.dll", 1), kFirstClass);
  EXPECT_EQ(ClassOf("C:\\lib\\server.dll", 2), "{12345678-1234-1234-1234-123456789ABC}");
}

TEST_F(TypeLibInfoTest, FilesWithoutALibraryOrClassFail) {
  struct Case {
    const char* path;
    HRESULT expected;
  };
  // A file with no header, a header with no library field, and a missing file all fail to load as
  // a library.
  const Case cases[] = {{"C:\\lib\\plain.dll", TYPE_E_CANTLOADLIBRARY},
                        {"C:\\lib\\versioned.dll", TYPE_E_CANTLOADLIBRARY},
                        {"C:\\lib\\missing.dll", TYPE_E_CANTLOADLIBRARY}};
  // ErrorOf runs the lambda and yields the error code it ends with.
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { Library(c.path); }), c.expected) << c.path;
  // A library with no classes, or an index past the last of server.dll's two classes, reports
  // TYPE_E_ELEMENTNOTFOUND.
  EXPECT_EQ(ErrorOf([&] { ClassOf("C:\\lib\\noclass.dll", 1); }), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(ErrorOf([&] { ClassOf("C:\\lib\\server.dll", 3); }), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(TypeLibInfoTest, UnregisteredComponentCannotBeCreated) {
  // Removing the InprocServer32 key under this class identity makes creating the component fail
  // with 429.
  ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID\\{8B21775E-717D-11CE-AB5B-D41203C10000}\\InprocServer32"), 0);
  EXPECT_EQ(ErrorOf([&] { Component(); }), 429);
}

}  // namespace
}  // namespace tessaly::testing

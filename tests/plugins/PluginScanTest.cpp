/*
 * Tests how plug-in libraries are named, scanned and registered: ProgIdForFile's naming rule, a
 * scan of the import, export and device folders into their own tables, a registry file that holds
 * no registry, and the command-line register tool's exit codes. The PluginScan cases use the
 * plugintest::PluginFolderTest fixture: Install places a fixture library in a kind's folder,
 * ScanAll fills state.Tables, and registered records the libraries the scan tried to register.
 */
#include <QFileInfo>
#include <gtest/gtest.h>
#include <variant>

#include "DocumentTestSupport.h"
#include "PluginTestSupport.h"
#include "platform/ShellRunner.h"
#include "plugins/PluginHost.h"
#include "plugins/PluginRegistry.h"

using namespace plugins;

namespace {

using PluginScan = plugintest::PluginFolderTest;

using plugintest::IsEmptyTable;

TEST(PluginProgId, IsTheLowerCaseFileNameWithEverySoReplaced) {
  // The whole name is lower-cased first, then every ".so" becomes ".plugin", even inside a word:
  // "My.Sofa.so" gives "my.sofa.so", then "my" + ".plugin" + "fa" + ".plugin".
  const std::pair<const char*, const char*> cases[] = {
      {"BmpExport.so", "bmpexport.plugin"},
      {"a.so.so", "a.plugin.plugin"},
      {"TOOL.SO", "tool.plugin"},
      {"My.Sofa.so", "my.pluginfa.plugin"},
  };
  for (const auto& [file, progId] : cases) EXPECT_EQ(ProgIdForFile(file), progId) << file;
}

TEST_F(PluginScan, NoPluginsFolderLeavesThreeEmptyRecords) {
  // No library is installed, so each table stays empty and nothing is registered.
  ScanAll();
  EXPECT_TRUE(IsEmptyTable(state.Tables.ImportPlugins));
  EXPECT_TRUE(IsEmptyTable(state.Tables.ExportPlugins));
  EXPECT_TRUE(IsEmptyTable(state.Tables.DevicePlugins));
  EXPECT_TRUE(registered.isEmpty());
}

TEST_F(PluginScan, LibrariesThatCannotServeAreTriedOnceAndSkippedWhileTheScanGoesOn) {
  Install(PluginKind::Export, "Mismatch");     // serves other.plugin
  Install(PluginKind::Export, "NoDescribe");   // lacks a member
  Install(PluginKind::Export, "NotAPlugin");   // no plug-in at all
  Install(PluginKind::Export, "WriteExport");  // listed last, still found
  ScanAll();
  ASSERT_EQ(state.Tables.ExportPlugins.size(), 1u);
  EXPECT_EQ(state.Tables.ExportPlugins[0].FullName, "Record Writer");
  // Each of the four libraries is tried once, NotAPlugin.so included, though only WriteExport ends
  // up in a table or the registry.
  EXPECT_EQ(registered.size(), 4);
  EXPECT_EQ(registered.filter("NotAPlugin.so").size(), 1);
  EXPECT_FALSE(LookUpPlugin(state.Environment.RegistryFile, "notaplugin.plugin"));
  EXPECT_FALSE(LookUpPlugin(state.Environment.RegistryFile, "mismatch.plugin"));

  // Even when the registry claims it, a library is not taken for a ProgID its metadata does not serve.
  const QString registry = state.Environment.RegistryFile;
  // The registry is written by hand to map mismatch.plugin to Mismatch.so, so Create must reject
  // the library from its own metadata rather than trust the registry.
  const QString mismatch = Folder(PluginKind::Export) + "Mismatch.so";
  QFile f(registry);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("{\"mismatch.plugin\": \"%1\"}").arg(mismatch).toUtf8());
  f.close();
  const auto created = PluginObject::Create("mismatch.plugin", registry);
  ASSERT_TRUE(std::holds_alternative<Failure>(created));
  EXPECT_TRUE(std::get<Failure>(created).description.contains("does not serve"));
}

TEST_F(PluginScan, EachFolderFeedsItsOwnTableWhateverTheProgramPathHolds) {
  Install(PluginKind::Import, "TestImport");
  Install(PluginKind::Export, "WriteExport");
  Install(PluginKind::Device, "ErrorExport");
  ScanAll();
  ASSERT_EQ(state.Tables.ImportPlugins.size(), 1u);
  EXPECT_EQ(state.Tables.ImportPlugins[0].FullName, "Test Reader");
  ASSERT_EQ(state.Tables.ExportPlugins.size(), 1u);
  EXPECT_EQ(state.Tables.ExportPlugins[0].FullName, "Record Writer");
  ASSERT_EQ(state.Tables.DevicePlugins.size(), 1u);
  EXPECT_EQ(state.Tables.DevicePlugins[0].FullName, "Broken Disk");
  EXPECT_EQ(registered.size(), 3);
}

// Reads the first 9 bytes, or returns an empty array if the file cannot be opened. Nine is the
// length of "not json!", so both cases compare the same prefix.
QByteArray Start(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.read(9) : QByteArray();
}

// A registry file of 64 GB (sparse) or one that holds no registry: nothing is read beyond
// a registry's size, no plug-in is found in it, and a registration leaves it as it is.
TEST(PluginRegistry, AFileThatIsNoRegistryIsNeitherReadWholeNorWrittenOver) {
  QTemporaryDir dir;
  const QString registry = dir.filePath("plugin-registry.json");
  const QString library = QStringLiteral(QN_PLUGIN_FIXTURE_DIR "/TestImport.so");
  const struct {
    const char* what;
    uint64_t size;
    QByteArray start;
  } cases[] = {
      {"64 GB", uint64_t{64} << 30, "{\"testimport.plugin\": \"/x.so\"}"},
      {"not JSON", 9, "not json!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testsupport::WriteSparseFile(registry, c.size, {{0, c.start}}));
    // The child's address space is capped at 256 MB, so reading the sparse 64 GB file whole would
    // fail there instead of passing.
    const int status = testsupport::InChildWithAddressSpace(size_t{256} << 20, [&] {
      const bool found = LookUpPlugin(registry, "testimport.plugin").has_value();
      const auto refused = RegisterLibrary(library, registry);
      // The unchanged size and first 9 bytes show the refused registration wrote nothing over the
      // file.
      return !found && refused == registry + ": it is not a plug-in registry, and is left as it is" &&
             QFileInfo(registry).size() == static_cast<qint64>(c.size) && Start(registry) == c.start.left(9);
    });
    ASSERT_NE(status, testsupport::kCannotSetUp) << "cannot set the memory limit";
    EXPECT_EQ(status, 0) << "1: read or written wrongly, 3: out of memory, 4: another exception, -1: killed";
  }
  // An empty file is an empty registry.
  ASSERT_TRUE(testsupport::WriteBytes(registry, ""));
  // A false result means no reason was given, so the library was registered and the lookup then
  // finds it.
  EXPECT_FALSE(RegisterLibrary(library, registry));
  EXPECT_EQ(LookUpPlugin(registry, "testimport.plugin"), library);
}

TEST(PluginRegisterTool, RefusesWrongUseAndNonPluginsWithoutARegistry) {
  QTemporaryDir dir;
  // XDG_CONFIG_HOME points at the temporary folder for the whole test, so the tool's default
  // registry is looked for there.
  const testsupport::ScopedEnv xdg("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
  // Exit code 2 marks an unknown option; 1 marks a library that is no plug-in or does not exist.
  // Neither creates the default registry, which the check after them confirms.
  EXPECT_EQ(platform::ShellRunner::ExecuteFile(QN_PLUGIN_REGISTER_TOOL, {"-x", "a.so"}, {}, 10000), 2);
  EXPECT_EQ(platform::ShellRunner::ExecuteFile(QN_PLUGIN_REGISTER_TOOL, {"-s", QN_PLUGIN_FIXTURE_DIR "/NotAPlugin.so"},
                                               {}, 10000),
            1);
  EXPECT_EQ(platform::ShellRunner::ExecuteFile(QN_PLUGIN_REGISTER_TOOL, {"-s", dir.filePath("missing.so")}, {}, 10000),
            1);
  EXPECT_FALSE(QFile::exists(DefaultRegistryFile()));
  // Only a real plug-in makes the tool exit 0, and its path is then found in the default registry.
  EXPECT_EQ(platform::ShellRunner::ExecuteFile(QN_PLUGIN_REGISTER_TOOL, {"-s", QN_PLUGIN_FIXTURE_DIR "/TestImport.so"},
                                               {}, 10000),
            0);
  EXPECT_EQ(LookUpPlugin(DefaultRegistryFile(), "testimport.plugin"),
            QStringLiteral(QN_PLUGIN_FIXTURE_DIR "/TestImport.so"));
}

}  // namespace

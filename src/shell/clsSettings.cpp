/*
 * Reads and writes the program's settings as registry values through platform::RegKey, mostly
 * under one per-user root key, with a few looked up in machine-wide keys of the game and its
 * tools. Small typed helpers give each setting a default and can delete an empty text value
 * instead of storing it. The class also keeps a trace file whose opens and closes are counted,
 * recent-file lists stored as numbered values, and a private temporary folder made by
 * InitEnviroment and removed by DeleteTemp or, failing that, when the process exits.
 */
#include "shell/clsSettings.h"

#include "platform/ProgramPaths.h"
#include "shell/mdlComFunctions.h"

#include <QDateTime>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace mdlComFunctions;
using platform::Hive;
using platform::RegKey;

namespace {

const QString kRootKey = QStringLiteral("software\\Zorv DIV Avuruz");
const QString kGameKey = QStringLiteral("SOFTWARE\\Ormalis Software\\Zorv");
const QString kModKey = QStringLiteral("SOFTWARE\\Brannox\\Zorv");
const QString kModManagerKey = QStringLiteral("SOFTWARE\\Zorv ModManager");

// Removes a temporary folder of ours: only a real folder (not a link put in
// its place) owned by this user, and links inside it are removed, not followed.
void removeTempFolder(const std::string& folder) {
    struct stat info {};
    // lstat does not follow links, so a link left where the folder was fails the directory test;
    // the owner must be the effective user.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return;
    std::error_code ignored;
    // remove_all deletes links inside rather than their targets; errors are ignored, so part of
    // the folder may remain.
    std::filesystem::remove_all(folder, ignored);
}

std::string encodedPath(const QString& path) {
    // The same encoded bytes are used for mkdtemp, the exit list and removal, so entries in the
    // set match exactly.
    return QFile::encodeName(path).toStdString();
}

// Temporary folders still on disk; removed when the process exits, also
// when start-up fails and no settings object is released. Never destroyed:
// the global settings object is made before it and released after the exit
// handler, and its release still takes its folder off the list.
std::set<std::string>& liveTempFolders() {
    static auto* folders = new std::set<std::string>;
    return *folders;
}

void removeLiveTempFolders() {
    for (const std::string& folder : liveTempFolders())
        removeTempFolder(folder);
    // Cleared so that a second run finds nothing left to remove.
    liveTempFolders().clear();
}

void keepUntilExit(const QString& folder) {
    // The exit handler is registered once, on the first folder kept.
    static const bool registered = std::atexit(removeLiveTempFolders) == 0;
    Q_UNUSED(registered);
    liveTempFolders().insert(encodedPath(folder));
}

bool isDigits(const QString& name) {
    return !name.isEmpty() &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A recent-list value name: "0", "1", ... written without leading zeros.
std::optional<qulonglong> listPosition(const QString& name) {
    // "0" and "10" are accepted, "01" is not; a number too large for qulonglong fails the
    // conversion and is rejected too.
    if (!isDigits(name) || (name.size() > 1 && name[0] == u'0'))
        return std::nullopt;
    bool ok = false;
    const qulonglong position = name.toULongLong(&ok);
    return ok ? std::optional<qulonglong>(position) : std::nullopt;
}

} // namespace

clsSettings::~clsSettings() {
    DeleteTemp();
}

bool clsSettings::ReadFlag(const QString& name) const {
    // A missing flag reads as 1.
    return LongToBool(ReadRegValue(name, platform::REG_DWORD, 1).toInt());
}

void clsSettings::SaveFlag(const QString& name, bool value) const {
    SaveRegValue(name, BoolToLong(value));
}

QString clsSettings::ReadText(const QString& name, const QString& defaultValue) const {
    return ReadRegValue(name, platform::REG_SZ, defaultValue).toString();
}

bool clsSettings::AutoArrangeIcons() const {
    QVariant value;
    // The "main" subkey is only opened here, never created; a missing value reads as 1.
    RegQueryValue(OpenUserSubKey(QStringLiteral("main"), false), QStringLiteral("AutoArrangeIcons"),
                  platform::REG_DWORD, value, 1);
    return LongToBool(value.toInt());
}

void clsSettings::SetAutoArrangeIcons(bool value) const {
    RegSetValue(OpenUserSubKey(QStringLiteral("main"), true), QStringLiteral("AutoArrangeIcons"),
                BoolToLong(value));
}

QString clsSettings::ZorvMMFullPath() const {
    const RegKey key = RegKey::root(Hive::HKEY_LOCAL_MACHINE).openKey(kModManagerKey);
    const QString path = RegGetStringValue(key, QStringLiteral("path"));
    QString program = RegGetStringValue(key, QStringLiteral("exename"));
    if (program.isEmpty())
        program = QStringLiteral("ZorvModManager.exe");
    // Empty when no path is stored; the program name falls back to a fixed file name.
    return path.isEmpty() ? QString() : BuildPath(path, program);
}

QString clsSettings::ActiveModFullName() const {
    const QString name = ActiveModName();
    return name.isEmpty() ? QString() : BuildPath(ZorvPath(), QStringLiteral("mods"), name);
}

QString clsSettings::ActiveModName() const {
    const RegKey key = RegKey::root(Hive::HKEY_LOCAL_MACHINE).openKey(kModKey);
    QString name = RegGetStringValue(key, QStringLiteral("ModName"));
    // The mod manager may already give the catalog's full file name.
    if (!name.isEmpty())
        mdlComFunctions::EnsureExtension(name, QStringLiteral("cat"));
    return name;
}

QString clsSettings::HelpPath() const {
    return BuildPath(platform::programDir(), QStringLiteral("help"));
}

bool clsSettings::LoadDescriptions() const {
    return ReadFlag(QStringLiteral("LoadDesc"));
}

void clsSettings::SetLoadDescriptions(bool value) const {
    SaveFlag(QStringLiteral("LoadDesc"), value);
}

int32_t clsSettings::DescLangID() const {
    // 44 when no language was ever stored.
    return ReadRegValue(QStringLiteral("DescLanguage"), platform::REG_DWORD, 44).toInt();
}

void clsSettings::SetDescLangID(int32_t value) const {
    SaveRegValue(QStringLiteral("DescLanguage"), value);
}

QString clsSettings::CustomProgram() const {
    return ReadText(QStringLiteral("EditorEXEPath"));
}

void clsSettings::SetCustomProgram(const QString& value) const {
    // An empty path removes the value instead of storing "".
    SaveRegValue(QStringLiteral("EditorEXEPath"), value, true);
}

QString clsSettings::LastOpenedXMLFile() const {
    return ReadText(QStringLiteral("LastOpenXMLFile"));
}

void clsSettings::SetLastOpenedXMLFile(const QString& value) const {
    SaveRegValue(QStringLiteral("LastOpenXMLFile"), value, true);
}

QString clsSettings::ZorvPath() const {
    const QString path = ReadText(QStringLiteral("DataPath"));
    if (!path.isEmpty())
        return path;
    // The first read copies the installed path into the user's DataPath, so later reads skip the
    // machine key. An empty result is stored too, but empty counts as unset, so the lookup repeats
    // next time.
    const RegKey game = RegKey::root(Hive::HKEY_LOCAL_MACHINE).openKey(kGameKey);
    const QString installed = RegGetStringValue(game, QStringLiteral("path"));
    SaveRegValue(QStringLiteral("DataPath"), installed);
    return installed;
}

void clsSettings::SetZorvPath(const QString& value) const {
    SaveRegValue(QStringLiteral("DataPath"), value);
}

bool clsSettings::UseDoubleBuffer() const {
    return ReadFlag(QStringLiteral("UseDoubleBuffer"));
}

void clsSettings::SetUseDoubleBuffer(bool value) const {
    SaveFlag(QStringLiteral("UseDoubleBuffer"), value);
}

bool clsSettings::UseDirectDraw() const {
    return ReadFlag(QStringLiteral("UseDirectDraw"));
}

void clsSettings::SetUseDirectDraw(bool value) const {
    SaveFlag(QStringLiteral("UseDirectDraw"), value);
}

void clsSettings::SetZorvEXEPath(const QString& value) const {
    SaveRegValue(QStringLiteral("ZorvEXEPath"), value, true);
}

QString clsSettings::ZorvEXEPath() const {
    const QVariant stored = ReadRegValue(QStringLiteral("ZorvEXEPath"), platform::REG_SZ);
    // ReadRegValue here has no default, so an invalid variant means nothing is stored; an empty
    // path is never stored, since the setter deletes it.
    return stored.isValid() ? stored.toString() : DefaultZorvEXEPath(ZorvPath());
}

QString clsSettings::DefaultZorvEXEPath(const QString& dataPath) {
    return dataPath.isEmpty() ? QString() : BuildPath(dataPath, QStringLiteral("zorv.exe"));
}

QString clsSettings::TraceFilePath() const {
    return BuildPath(platform::programDir(), QStringLiteral("log.txt"));
}

QString clsSettings::Ext3DViewerPath() const {
    return ReadText(QStringLiteral("3DViewerPath"));
}

void clsSettings::SetExt3DViewerPath(const QString& value) const {
    SaveRegValue(QStringLiteral("3DViewerPath"), value);
}

QString clsSettings::Ext3DViewerCmdLine() const {
    // By default the viewer gets only the file name, in quotes.
    return ReadText(QStringLiteral("3DViewerCmdLine"), QStringLiteral("\"%1\""));
}

void clsSettings::SetExt3DViewerCmdLine(const QString& value) const {
    SaveRegValue(QStringLiteral("3DViewerCmdLine"), value);
}

void clsSettings::Trace(const QString& message, bool openAndClose) {
    // With openAndClose the file is opened just around this line; otherwise the line is written
    // only while an earlier OpenTraceFile keeps it open.
    if (openAndClose)
        OpenTraceFile();
    if (m_trace.isOpen()) {
        const QString line =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
            QStringLiteral(" - ") + message + u'\n';
        m_trace.write(line.toUtf8());
        m_trace.flush();
    }
    if (openAndClose)
        CloseTraceFile();
}

void clsSettings::OpenTraceFile() {
    // Counted: only the first open opens the file; nested opens just count.
    if (m_traceOpens++ > 0)
        return;
    m_trace.setFileName(TraceFilePath());
    m_trace.open(QIODevice::WriteOnly | QIODevice::Append);
}

void clsSettings::CloseTraceFile() {
    // The file closes when the count returns to zero; closes beyond the opens are ignored.
    if (m_traceOpens > 0 && --m_traceOpens == 0)
        m_trace.close();
}

void clsSettings::ClearTraceFile() {
    // The count is reset whatever the nesting, so pending closes do nothing until the next open.
    m_traceOpens = 0;
    m_trace.close();
    QFile::remove(TraceFilePath());
}

RegKey clsSettings::OpenRootHandleMachine() const {
    // createKey opens the key, making it first when it is missing.
    return RegKey::root(Hive::HKEY_LOCAL_MACHINE).createKey(kRootKey);
}

RegKey clsSettings::OpenRootHandleUserGE() const {
    return RegKey::root(Hive::HKEY_CURRENT_USER).createKey(kRootKey + QStringLiteral("\\GE"));
}

RegKey clsSettings::OpenRootHandleUser() const {
    return RegKey::root(Hive::HKEY_CURRENT_USER).createKey(kRootKey);
}

RegKey clsSettings::OpenUserSubKey(const QString& subKeyName, bool create) const {
    if (create)
        return OpenRootHandleUser().createKey(subKeyName);
    // Reading never creates the subkey; the key is invalid when it is missing.
    return RegKey::root(Hive::HKEY_CURRENT_USER).openKey(kRootKey + u'\\' + subKeyName);
}

int32_t clsSettings::RegGetLongValue(const RegKey& key, const QString& name) const {
    // -1 when the value is missing or not a number.
    return key.number(name).value_or(-1);
}

QString clsSettings::RegGetStringValue(const RegKey& key, const QString& name) const {
    QVariant value;
    RegQueryValue(key, name, platform::REG_SZ, value);
    return value.toString();
}

QVariant clsSettings::ReadRegValue(const QString& name, int32_t type,
                                   const QVariant& defaultValue) const {
    QVariant value;
    // The default is returned when the query fails.
    return RegQueryValue(OpenRootHandleUser(), name, type, value, defaultValue) ? value
                                                                                : defaultValue;
}

bool clsSettings::SaveRegValue(const QString& name, const QVariant& value,
                               bool deleteIfEmpty) const {
    const RegKey key = OpenRootHandleUser();
    const bool isText = value.typeId() == QMetaType::QString;
    if (isText && deleteIfEmpty && value.toString().isEmpty())
        return key.isValid() && (!key.value(name) || key.deleteValue(name));
    return RegSetValue(key, name, value);
}

bool clsSettings::InitEnviroment() {
    // The program's folder, file title and version are written on every call; the temporary folder
    // is made only once per object.
    const RegKey machine = OpenRootHandleMachine();
    RegSetValue(machine, QStringLiteral("path"), platform::programDir());
    RegSetValue(machine, QStringLiteral("EXEName"), GetFileTitle(platform::programFilePath()));
    RegSetValue(machine, QStringLiteral("version"), GetAppVersion());
    if (!m_ownTemp.isEmpty())
        return true;
    // A fresh folder of a name no one can guess, made by this call alone with
    // mode 0700: nothing planted beforehand can stand in its place.
    QByteArray pattern =
        QFile::encodeName(BuildPath(GetTempDir(), QStringLiteral("Zorv Editor-XXXXXX")));
    // mkdtemp replaces the X's in place, so pattern then holds the folder's real name; on failure
    // TempRoot is left unchanged.
    if (!::mkdtemp(pattern.data()))
        return false;
    m_ownTemp = QFile::decodeName(pattern);
    // DeleteTemp removes the folder only while TempRoot still names it; if TempRoot is pointed
    // elsewhere, the exit handler removes it instead.
    TempRoot = m_ownTemp;
    keepUntilExit(m_ownTemp);
    return true;
}

QString clsSettings::GetBrowser() const {
    const RegKey classes = RegKey::root(Hive::HKEY_CLASSES_ROOT);
    // The default value of ".html" names a document class, whose open command is read next;
    // otherwise a fixed application key, then the literal command, are the fallbacks.
    const QString documentClass =
        RegGetStringValue(classes.openKey(QStringLiteral(".html")), QString());
    QString command;
    if (!documentClass.isEmpty())
        command = RegGetStringValue(
            classes.openKey(documentClass + QStringLiteral("\\shell\\open\\command")), QString());
    if (command.isEmpty()) {
        QVariant fallback;
        RegQueryValue(
            classes.openKey(QStringLiteral("Applications\\iexplore.exe\\shell\\open\\command")),
            QString(), platform::REG_SZ, fallback, QStringLiteral("xdg-open"));
        command = fallback.toString();
    }
    return command;
}

void clsSettings::DeleteTemp() {
    if (TempRoot.isEmpty() || TempRoot != m_ownTemp)
        return;
    removeTempFolder(encodedPath(m_ownTemp));
    liveTempFolders().erase(encodedPath(m_ownTemp));
    m_ownTemp.clear();
}

void clsSettings::SaveMRUList(const QStringList& list, const QString& listName) const {
    const RegKey key = OpenUserSubKey(QStringLiteral("mru\\") + listName, true);
    if (!key.isValid())
        return;
    // Writes at most MaxRecentFiles entries, named "0" to count-1.
    const qsizetype count = std::min<qsizetype>(list.size(), MaxRecentFiles);
    for (qsizetype i = 0; i < count; ++i)
        RegSetValue(key, QString::number(i), list[i]);
    for (const QString& name : key.valueNames()) {
        bool fits = false;
        const qulonglong number = name.toULongLong(&fits);
        // Numbered values at or past count are deleted, including ones too large to parse: writing
        // 3 paths over 5 old ones keeps 0 to 2 and deletes 3 and 4. Values with other names are
        // kept.
        if (isDigits(name) && (!fits || number >= static_cast<qulonglong>(count)))
            key.deleteValue(name);
    }
}

QStringList clsSettings::LoadMRUList(const QString& listName) const {
    const RegKey key = OpenUserSubKey(QStringLiteral("mru\\") + listName, false);
    // By the number in the name, whatever order the values are stored in.
    std::map<qulonglong, QString> entries;
    for (const QString& name : key.valueNames()) {
        const auto position = listPosition(name);
        const auto text = key.text(name);
        if (position && text)
            entries.emplace(*position, TrimNull(*text));
    }
    QStringList list;
    for (const auto& [position, path] : entries) {
        // At most MaxRecentFiles entries, the lowest numbers first.
        if (list.size() == MaxRecentFiles)
            break;
        list << path;
    }
    return list;
}

void clsSettings::SaveRecentTFiles(const QStringList& list) const {
    SaveMRUList(list, QStringLiteral("TXTEditor"));
}

QStringList clsSettings::LoadRecentTFiles() const {
    return LoadMRUList(QStringLiteral("TXTEditor"));
}

void clsSettings::SaveRecentGalaxyMaps(const QStringList& list) const {
    SaveMRUList(list, QStringLiteral("GEditor"));
}

QStringList clsSettings::LoadRecentGalaxyMaps() const {
    return LoadMRUList(QStringLiteral("GEditor"));
}

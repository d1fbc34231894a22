/*
 * Dialog that asks for a language and a file number for a new language file. On OK it leaves the
 * language in LangID and the built name in FileName, with ModalResult 1; Cancel sets 2. The
 * language box lists the known languages as "NN - name", with the id as item data, but also takes
 * a typed id. Each change of its text proposes a file number for that language in the t folder
 * under the configured path. ShowNewFile fills the list and must run before the dialog is shown.
 */
#include "resources/widgets/frmNewXML.h"

#include "common/mdlCommonGlobals.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "resources/LanguageFiles.h"
#include "resources/widgets/ResEditorDialogs.h"
#include "shell/mdlComFunctions.h"
#include "shell/mdlZorvConst.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmNewXML::frmNewXML(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewXML"));
    setWindowTitle(QStringLiteral("New XML file"));
    cmbLangID = ResEditorDialogs::Named(new QComboBox(this), "cmbLangID");
    cmbLangID->setEditable(true);
    // NoInsert keeps typed values out of the list, so ChosenLanguage reads them as numbers.
    cmbLangID->setInsertPolicy(QComboBox::NoInsert);
    // A typed number is a language of its own; a completion it took would
    // keep the Enter meant for OK.
    cmbLangID->setCompleter(nullptr);
    FileNoEdit = ResEditorDialogs::Named(new QLineEdit(this), "FileNoEdit");
    mdlComFunctions::SetWindowStyle(FileNoEdit);
    mdlComFunctions::SelectAllOnFocus(FileNoEdit);

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Language ID"), cmbLangID);
    layout->addRow(QStringLiteral("File number"), FileNoEdit);
    auto* buttons = ResEditorDialogs::OkCancelRow(this, btnOK, btnCancel);
    layout->addRow(buttons);

    setMinimumWidth(300);

    connect(btnOK, &QPushButton::clicked, this, &frmNewXML::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmNewXML::btnCancel_Click);
    connect(cmbLangID, &QComboBox::currentTextChanged, this, &frmNewXML::ProposeFileNumber);
}

frmNewXML::~frmNewXML() = default;

void frmNewXML::ShowNewFile() {
    // Signals stay off while the box is refilled, so the file number is proposed once below and
    // not for each item.
    const QSignalBlocker quiet(cmbLangID);
    cmbLangID->clear();
    const auto& ids = mdlZorvConst::LanguageIDs;
    // The bounds come from the array itself, and the isEmpty test keeps an empty array from being
    // walked. Ids are padded to two digits, so 5 shows as "05 - " followed by its name.
    for (int32_t i = ids.lower(); i <= ids.upper() && !ids.isEmpty(); ++i)
        cmbLangID->addItem(QStringLiteral("%1 - ").arg(ids[i], 2, 10, QLatin1Char('0')) +
                               mdlZorvConst::LanguageNames[i],
                           ids[i]);
    const int32_t configured = mdlCommon::Settings().DescLangID();
    // A configured id that is not in the list is shown as a typed number.
    if (!mdlComFunctions::SelectComboItemByData(cmbLangID, configured))
        cmbLangID->setEditText(QString::number(configured));
    ProposeFileNumber();
    // The keys start at the language, typed over.
    mdlComFunctions::SelectAllText(cmbLangID->lineEdit());
}

std::optional<int32_t> frmNewXML::ChosenLanguage() const {
    const QString text = cmbLangID->currentText();
    // An exact list entry gives its stored id. Otherwise the trimmed text must be a whole number:
    // " 12 " gives 12, and "abc" gives no language.
    const int entry = cmbLangID->findText(text, Qt::MatchExactly);
    if (entry >= 0)
        return cmbLangID->itemData(entry).toInt();
    bool isNumber = false;
    const int32_t typed = text.trimmed().toInt(&isNumber);
    return isNumber ? std::optional(typed) : std::nullopt;
}

void frmNewXML::ProposeFileNumber() {
    const auto language = ChosenLanguage();
    // An unreadable language leaves the file number as it is.
    if (!language)
        return;
    const QString folder = mdlComFunctions::BuildPath(mdlCommon::Settings().ZorvPath(), "t");
    FileNoEdit->setText(QString::number(LanguageFiles::ProposeFileNumber(folder, *language)));
}

void frmNewXML::btnOK_Click() {
    if (FileNoEdit->text().isEmpty())
        ProposeFileNumber();
    const auto language = ChosenLanguage();
    if (!language) {
        mdlCommon::RefuseField(
            m_prompts, QStringLiteral("You must either select language name or enter lang id."),
            cmbLangID);
        return;
    }
    bool isNumber = false;
    const int32_t fileNumber = FileNoEdit->text().toInt(&isNumber);
    if (!isNumber) {
        // A file number that is not a whole number keeps the dialog open, with the field ready to
        // type over.
        mdlCommon::TakeKeysToTypeOver(FileNoEdit);
        return;
    }
    LangID = *language;
    FileName = LanguageFiles::LanguageFileName(LangID, fileNumber);
    ModalResult = 1;
    done(QDialog::Accepted);
}

void frmNewXML::btnCancel_Click() {
    ModalResult = 2;
    done(QDialog::Rejected);
}

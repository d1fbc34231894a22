/*
 * Drives the frmEdit value dialog directly, with no editor window: each test opens a document with
 * the ware panel, registers a scripted step for the dialog, calls ShowProperty or ShowName, and
 * then checks ModalResult, the stored value, the messages shown and the document's modified flag.
 * The step runs while the dialog is shown, so it must be registered before the Show call. Tests
 * that show the dialog more than once reset ModalResult first, because a refused entry leaves the
 * previous result in place.
 */
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "tfiles/widgets/frmEdit.h"
#include "tfiles/widgets/ucWare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tfilewidgettest;

// The one refusal text for input that does not parse as a number, whether or not the value is
// converted.
const QString kInvalidNumber =
    QStringLiteral("Entered value is incorrect. It must be whole or decimal number.");

// One open file of the given title and lines, with the ware panel over it.
class ValueEdit : public testing::Test {
protected:
    void Open(const std::string& title, const std::vector<std::string>& lines) {
        int32_t kind = 0;
        OpenWithPanel(document, panel, title, lines, kind);
    }

    // Lines are looked up by their position in the file, so Record(0) is the first line opened.
    TFileDocument::Record Record(int index) { return document.Parser().FindIndex(index); }

    // Shows the dialog for a value; the step sees it as it is shown.
    void EditValue(int line, int index, std::function<void(frmEdit&)> step,
                   EditingPanel* with = nullptr) {
        // The answer is queued before ShowProperty because ShowProperty only returns once the
        // dialog has been answered; the record's own otype is passed as the object type.
        script.dialogs.answerAs<frmEdit>(std::move(step));
        dialog.ShowProperty(with, Record(line), Record(line)->otype, index);
    }

    // Clicking OK runs the same checks as the user pressing it, so a refused text leaves the
    // dialog open with ModalResult unchanged.
    static void Type(frmEdit& edit, const QString& text) {
        edit.cmbValue()->setCurrentText(text);
        edit.btnOK()->click();
    }

    // Members are built in declaration order, so document exists before dialog, which is given it
    // in its constructor.
    Scripted script;
    TFileDocument document;
    ucWare panel;
    frmEdit dialog{document};
};

TEST_F(ValueEdit, CaptionOffsetAndPlainEditing) {
    Open("TLaser", {Laser("L1")});
    EditValue(
        0, 10,
        [](frmEdit& edit) {
            EXPECT_EQ(edit.PropNameEdit()->text(), "Energy (offset 10)");
            // Energy has no conversion, so the check box stays disabled even with a panel.
            EXPECT_FALSE(edit.chkTranslatedValue()->isEnabled());
            EXPECT_EQ(edit.cmbValue()->currentText(), "10");
            Type(edit, "12.5");
        },
        &panel);
    EXPECT_EQ(dialog.ModalResult, frmEdit::kOK);
    EXPECT_EQ(Record(0)->Value(10).toDouble(), 12.5);
}

TEST_F(ValueEdit, WithoutAPanelValuesArePlainAndTheCheckBoxIsDisabled) {
    Open("TLaser", {Laser("L1")});
    EditValue(0, 7, [](frmEdit& edit) {
        // Without a panel no value name is known, so the caption holds only the offset.
        EXPECT_EQ(edit.PropNameEdit()->text(), " (offset 7)");
        EXPECT_TRUE(edit.chkTranslatedValue()->isVisibleTo(&edit));
        EXPECT_FALSE(edit.chkTranslatedValue()->isEnabled());
        EXPECT_EQ(edit.cmbValue()->currentText(), "200");
        Type(edit, "150");
    });
    EXPECT_EQ(Record(0)->Value(7).toInt(), 150);
}

TEST_F(ValueEdit, RateOfFireIsEditedConvertedOrPlain) {
    Open("TLaser", {Laser("L1"), Laser("L2", {{7, "0"}})});
    EditValue(
        0, 7,
        [](frmEdit& edit) {
            EXPECT_TRUE(edit.chkTranslatedValue()->isChecked());
            EXPECT_EQ(edit.lblValue()->text(), "Value [Rnds/min]");
            // The stored delay 200 is shown as a rate of 60000 / 200 = 300 rounds per minute.
            EXPECT_EQ(edit.cmbValue()->currentText(), "300");
            Type(edit, "600");
        },
        &panel);
    // A typed rate of 600 is stored as the delay 60000 / 600 = 100.
    EXPECT_EQ(Record(0)->Value(7).toInt(), 100);

    EditValue(
        0, 7,
        [](frmEdit& edit) {
            edit.chkTranslatedValue()->click(); // the stored delay
            EXPECT_EQ(edit.lblValue()->text(), "Value");
            // With the box unchecked the raw delay 100 is shown and 250 is stored as typed.
            EXPECT_EQ(edit.cmbValue()->currentText(), "100");
            Type(edit, "250");
        },
        &panel);
    EXPECT_EQ(Record(0)->Value(7).toInt(), 250);

    // A delay of 0 shows as 0 and can still be given a rate.
    EditValue(
        1, 7,
        [](frmEdit& edit) {
            EXPECT_EQ(edit.cmbValue()->currentText(), "0");
            Type(edit, "300");
        },
        &panel);
    // A delay of 0 gives no rate, so 0 is shown, yet typing the rate 300 still stores 60000 / 300
    // = 200.
    EXPECT_EQ(Record(1)->Value(7).toInt(), 200);
}

TEST_F(ValueEdit, OKOnAnUntouchedValueWritesNothing) {
    // Whole seconds and whole m/s would turn 1500 into 2000 and 2300 into 2220.
    Open("TRockets", {Line(31, "M1", {{7, "2300"}, {14, "1500"}})});
    // Both values are converted for display; OK with the text unchanged must store neither the
    // rounded value nor a modification.
    for (const int index : {7, 14}) {
        EditValue(
            0, index, [](frmEdit& edit) { edit.btnOK()->click(); }, &panel);
        EXPECT_EQ(dialog.ModalResult, frmEdit::kOK);
    }
    EXPECT_EQ(Record(0)->Value(7).toInt(), 2300);
    EXPECT_EQ(Record(0)->Value(14).toInt(), 1500);
    EXPECT_FALSE(document.Modified());
}

TEST_F(ValueEdit, TextThatIsNoNumberIsRefusedAndTheDialogStaysOpen) {
    Open("TLaser", {Laser("L1")});
    for (EditingPanel* with :
         {static_cast<EditingPanel*>(nullptr), static_cast<EditingPanel*>(&panel)}) {
        // With the panel, offset 7 goes through the rate conversion; without it, offset 9 is
        // plain. Both must refuse "fast" with the same message.
        const int index = with ? 7 : 9;
        bool stayedOpen = false;
        // Reset so that stayedOpen reflects this round and not the kCancel left by the previous
        // one.
        dialog.ModalResult = frmEdit::kNone;
        EditValue(
            0, index,
            [&stayedOpen](frmEdit& edit) {
                Type(edit, "fast");
                stayedOpen = edit.ModalResult == frmEdit::kNone;
                edit.btnCancel()->click();
            },
            with);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(dialog.ModalResult, frmEdit::kCancel);
    }
    EXPECT_EQ(script.messages(), QStringList({kInvalidNumber, kInvalidNumber}));
    EXPECT_EQ(Record(0)->Value(7).toInt(), 200);
    EXPECT_EQ(Record(0)->Value(9).toInt(), 9);
    EXPECT_FALSE(document.Modified());
}

TEST_F(ValueEdit, TextValuesStayText) {
    Open("TLaser", {Laser("L1", {{3, "ship.bod"}})});
    EditValue(0, 3, [](frmEdit& edit) {
        EXPECT_EQ(edit.cmbValue()->currentText(), "ship.bod");
        Type(edit, "007");
    });
    // Text values keep their leading zeros and are not reparsed as the number 7.
    EXPECT_EQ(Record(0)->Value(3), QVariant(QByteArray("007")));
}

TEST_F(ValueEdit, PickListsOfCargoClassesAndRaces) {
    Open("TFactories", {Line(22, "F1", {{13, "11"}, {20, "1"}})});
    EditValue(
        0, 20,
        [](frmEdit& edit) {
            // The list holds six entries and an entry's index is the stored value: 1 shows
            // "small", and picking index 3 ("large") stores 3.
            EXPECT_EQ(edit.cmbValue()->count(), 6);
            EXPECT_EQ(edit.cmbValue()->itemText(3), "large");
            EXPECT_EQ(edit.cmbValue()->currentText(), "small");
            edit.cmbValue()->setCurrentIndex(3);
            edit.btnOK()->click();
        },
        &panel);
    EXPECT_EQ(Record(0)->Value(20).toInt(), 3);

    // Race 11 has no name; it shows "N/A" and still takes a race.
    EditValue(
        0, 13,
        [](frmEdit& edit) {
            EXPECT_EQ(edit.cmbValue()->currentText(), "N/A");
            // A typed race name is stored as its number, 3 here.
            Type(edit, "Halmorid");
        },
        &panel);
    EXPECT_EQ(Record(0)->Value(13).toInt(), 3);
}

TEST_F(ValueEdit, NamesFollowTheCaseRules) {
    Open("TLaser", {Laser("L1"), Laser("L2")});
    const auto rename = [this](const QString& name) {
        script.dialogs.answerAs<frmEdit>([name](frmEdit& edit) {
            EXPECT_EQ(edit.PropNameEdit()->text(), "Name");
            EXPECT_FALSE(edit.chkTranslatedValue()->isVisibleTo(&edit));
            Type(edit, name);
        });
        dialog.ModalResult = frmEdit::kNone;
        dialog.ShowName(Record(0), document.Parser().objects);
        return dialog.ModalResult;
    };
    // "l2" is refused because it matches L2 apart from case, and "" and "A;B" are refused as well;
    // the same test later asserts three messages in total.
    EXPECT_EQ(rename("l2"), frmEdit::kNone);
    EXPECT_EQ(rename(""), frmEdit::kNone);
    EXPECT_EQ(rename("A;B"), frmEdit::kNone);
    EXPECT_EQ(Record(0)->ObjectName(), "L1");
    // Changing only the case of the line's own name is accepted.
    EXPECT_EQ(rename("l1"), frmEdit::kOK);
    EXPECT_EQ(Record(0)->ObjectName(), "l1");
    const QStringList messages = script.messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], "This name is already used on different object.");
}

// A file may hold one ID string twice; OK on a name left as it was is no
// rename and is neither refused nor written.
TEST_F(ValueEdit, OKOnAnUntouchedNameSharedWithAnotherLineChangesNothing) {
    Open("TLaser", {Laser("L1"), Laser("L1")});
    script.dialogs.answerAs<frmEdit>([](frmEdit& edit) { edit.btnOK()->click(); });
    dialog.ShowName(Record(1), document.Parser().objects);
    EXPECT_EQ(dialog.ModalResult, frmEdit::kOK);
    EXPECT_EQ(script.messages(), QStringList{});
    EXPECT_FALSE(document.Modified());
}

// The keyboard starts in the value box with its text selected: typing
// replaces it and Enter accepts, for a value and for the ID string alike.
TEST_F(ValueEdit, TheValueBoxHasTheKeyboardWithItsTextSelected) {
    Open("TLaser", {Laser("L1")});
    const auto typeOver = [](const QString& text) {
        return [text](frmEdit& edit) {
            QWidget* keyboard = edit.focusWidget();
            // An ASSERT inside the step leaves only the step, not the test.
            ASSERT_EQ(keyboard, edit.cmbValue());
            EXPECT_EQ(edit.cmbValue()->lineEdit()->selectedText(), edit.cmbValue()->currentText());
            QTest::keyClicks(keyboard, text);
            QTest::keyClick(keyboard, Qt::Key_Return);
        };
    };
    EditValue(0, 10, typeOver("150"), &panel);
    EXPECT_EQ(Record(0)->Value(10).toInt(), 150);
    script.dialogs.answerAs<frmEdit>(typeOver("L9"));
    dialog.ShowName(Record(0), document.Parser().objects);
    EXPECT_EQ(Record(0)->ObjectName(), "L9");
}

TEST_F(ValueEdit, AValueTheLineDoesNotHaveIsNotShown) {
    Open("TLaser", {Laser("L1")});
    // Offset 40 lies past the end of the line, so an error message is shown instead of the dialog
    // and ModalResult stays kNone.
    dialog.ShowProperty(&panel, Record(0), 3, 40);
    EXPECT_EQ(script.messages(), QStringList{"Error loading property."});
    EXPECT_TRUE(script.dialogs.shown().isEmpty());
    EXPECT_EQ(dialog.ModalResult, frmEdit::kNone);
}

} // namespace

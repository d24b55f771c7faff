/*
 * Checks TfConfVarBase on two levels: the static PropiedadesValor, which turns a type letter into
 * editor properties, and the whole window working on an open MemTable. ConfVarFixture fills the
 * adapter, opens the table and only then builds the form. An edit stays in the local table until
 * accept() sends it to the adapter's server table, so the tests read both sides to tell a pending
 * value from a saved one. Passwords take a path of their own: encoded on the server, plain in the
 * local table after an edit, and revealed by the form only while they are unsaved.
 */
#include "session/TfConfVarBase.h"

#include "base/gorbClaves.h"
#include "platform/widgets/GridTableView.h"
#include "tests/session/ProfileTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestTableAdapter.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtGui/QValidator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fixture parses this one string for both the local table and the adapter, so the two sides
// always agree on their fields. A field added here reaches both.
const QString camposConfVar = u"V_NOM t15 K; V_GRUPO t15; CV_GRUPO t60; CV_DES t100; V_VALOR t500; CV_VALOR_DES t100; V_TIPO t1; "
                       "B_REL_TABLA b; I_TAMANNO i"_s;

// B_REL_TABLA is false in these rows, so in the window tests the type letter alone decides the
// editor. The related case is covered only by calling PropiedadesValor directly.
dataset::FieldValues variable(const QString& nombre, const QString& tipo, const QString& valor, int tamanno = 10)
{
    return {{u"V_NOM"_s, nombre},  {u"V_GRUPO"_s, u"rsGen"_s}, {u"CV_GRUPO"_s, u"General"_s}, {u"CV_DES"_s, nombre},
            {u"V_VALOR"_s, valor}, {u"V_TIPO"_s, tipo},         {u"B_REL_TABLA"_s, false},      {u"I_TAMANNO"_s, tamanno}};
}

// Folds the validator's answer into one string: the text itself when acceptable, "?" when
// incomplete, "!" when invalid. validate() takes the text by reference and may rewrite it, so
// "3.25" coming back as "3,25" proves both that it was accepted and that it was converted.
QString valida(const widgets::GridColumn::EditProperties& p, QString texto)
{
    // Passed to the factory as the parent for the validator. It must stay alive until validate()
    // has run, since a QObject deletes its children with it.
    const std::unique_ptr<QObject> padre = std::make_unique<QObject>();
    QValidator* v = p.validator(padre.get());
    int pos = 0;
    const QValidator::State estado = v->validate(texto, pos);
    return estado == QValidator::Acceptable ? texto : estado == QValidator::Intermediate ? u"?"_s : u"!"_s;
}

// The window on a variables table saved through a stand-in adapter, for a user with "LE".
struct ConfVarFixture {
    ConfVarFixture()
    {
        // The password is seeded already encoded, so a test can decode the server value and see
        // whether a save replaced "vieja". No test edits "Importe", which makes it the witness
        // that saving leaves unchanged rows alone.
        for (const auto& row : {variable(u"Clave"_s, u"P"_s, CodificaTexto(u"vieja"_s), 20), variable(u"Activo"_s, u"B"_s, u"False"_s),
                                variable(u"Importe"_s, u"F"_s, u"1,50"_s)})
            adapter.addServerRow(row);
        tabla.setLogicalName(u"CONF_VAR"_s);
        tabla.setFields(dataset::FieldDefParser::parse(camposConfVar));
        tabla.setFetcher(&adapter);
        tabla.open();
        form = std::make_unique<TfConfVarBase>(tabla);
        form->setNomMenu(u"acConfVar"_s);
        form->Crea();
        form->show();
    }
    // Edits through the table instead of the grid, leaving a posted change that has not reached
    // the server. A failed ASSERT_TRUE only leaves this helper; the calling test goes on, so a
    // misspelt name can cause further failures after the first.
    void escribe(const QString& nombre, const QString& valor)
    {
        ASSERT_TRUE(tabla.locate(u"V_NOM"_s, nombre));
        tabla.edit();
        tabla.setValue(u"V_VALOR"_s, valor);
        tabla.post();
    }
    // Reads the adapter's side, so an edit shows up here only after a successful accept(). Use
    // tabla.lookup() for the pending value.
    QString enServidor(const QString& nombre)
    {
        return adapter.server().lookup(u"V_NOM"_s, {nombre}, u"V_VALOR"_s).toString();
    }

    sessiontest::SessionValues values;
    sessiontest::OwnRights rights{{{u"acConfVar"_s, u"LE"_s}}};
    TestTableAdapter adapter{u"MantenimientosService"_s, u"CONF_VAR"_s, dataset::FieldDefParser::parse(camposConfVar)};
    dataset::MemTable tabla;
    // Declared last so that it is destroyed first: the form works on tabla, and tabla holds a
    // pointer to adapter. Moving it above them would leave the form with a dead table during
    // teardown.
    std::unique_ptr<TfConfVarBase> form;
};

} // namespace

TEST(TfConfVarBaseTest, EachTypeLetterHasItsEditor)
{
    using K = widgets::GridColumn::Kind;
    // Each case is asked for with size 8, so a maxLength of 0 means that the type ignores the
    // size: "P" keeps 8 while "C" gives 0. The last row takes a letter with no entry of its own
    // and expects the same plain text editor as "I".
    struct Case {
        const char* tipo;
        bool rel;
        K kind;
        int maxLength;
        const char* mask;
        bool password;
        bool readOnly;
        bool button;
    } cases[] = {
        {"I", true, K::Text, 8, "", false, false, true},       // a related code, whatever the letter
        {"E", true, K::Text, 0, "", false, false, false},      // "E" never has a pick button
        {"A", false, K::Text, 0, "", false, true, true},
        {"D", false, K::Text, 0, "99/99/9999", false, false, false},
        {"B", false, K::CheckBox, 0, "", false, false, false},
        {"F", false, K::Text, 0, "", false, false, false},
        {"P", false, K::Text, 8, "", true, false, true},
        {"C", false, K::Text, 0, "", false, true, true},
        {"H", false, K::Text, 0, "99:99", false, false, false},
        {"E", false, K::Text, 0, "", false, false, false},
        {"I", false, K::Text, 8, "", false, false, false},
        {"X", false, K::Text, 8, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tipo << (c.rel ? " related" : ""));
        const widgets::GridColumn::EditProperties p = TfConfVarBase::PropiedadesValor(QString::fromLatin1(c.tipo), c.rel, 8);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.maxLength, c.maxLength);
        EXPECT_EQ(p.inputMask, QString::fromLatin1(c.mask));
        EXPECT_EQ(p.password, c.password);
        EXPECT_EQ(p.readOnly, c.readOnly);
        EXPECT_EQ(!p.buttonText.isEmpty(), c.button);
    }
    const auto entero = TfConfVarBase::PropiedadesValor(u"I"_s, false, 8);
    EXPECT_EQ(valida(entero, u"-12"_s), u"-12"_s);
    EXPECT_EQ(valida(entero, u"1a"_s), u"!"_s);

    // The decimal separator comes from the default locale, which is global to the process. It is
    // set before the properties are requested and put back at the end, otherwise later tests would
    // run with Spanish number rules.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto real = TfConfVarBase::PropiedadesValor(u"F"_s, false, 0);
    // A point is accepted and turned into the Spanish comma, and "3,2" passes as typed. "3.256"
    // differs from the first case only by its third decimal, and that is enough to reject it.
    EXPECT_EQ(valida(real, u"3.25"_s), u"3,25"_s);
    EXPECT_EQ(valida(real, u"3,2"_s), u"3,2"_s);
    EXPECT_EQ(valida(real, u"3.256"_s), u"!"_s);
    EXPECT_EQ(valida(real, u"x"_s), u"!"_s);
    QLocale::setDefault(antes);
}

TEST(TfConfVarBaseTest, TheDateEditorClearsAndTakesToday)
{
    const auto p = TfConfVarBase::PropiedadesValor(u"D"_s, false, 0);
    ASSERT_EQ(p.lineButtons.size(), 2);
    QLineEdit editor;
    editor.setInputMask(p.inputMask);
    editor.setText(u"01/02/2020"_s);
    EXPECT_EQ(p.lineButtons[0].text, u"Borrar"_s);
    p.lineButtons[0].click(editor);
    // With an input mask, QLineEdit::text() drops the blanks but keeps the separators, so a
    // cleared date reads "//" and not an empty string.
    EXPECT_EQ(editor.text(), u"//"_s);
    EXPECT_EQ(p.lineButtons[1].text, u"Hoy"_s);
    p.lineButtons[1].click(editor);
    EXPECT_EQ(editor.text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

TEST(TfConfVarBaseTest, TheGridAsksTheRowsTypeForTheValueEditor)
{
    ConfVarFixture f;
    const widgets::GridColumn* valor = f.form->tvVariables->columnByName(u"grdVariablesV_VALOR"_s);
    ASSERT_TRUE(valor->editPropertiesHandler());
    // Counting over all rows avoids relying on the order in which the grid shows them. The fixture
    // has one "P" row and one "B" row, hence one of each.
    int passwords = 0;
    int checks = 0;
    for (int fila = 0; fila < f.form->tvVariables->rowCount(); ++fila) {
        const auto p = valor->editPropertiesHandler()(fila);
        ASSERT_TRUE(p);
        passwords += p->password && p->buttonClick ? 1 : 0;
        checks += p->kind == widgets::GridColumn::Kind::CheckBox ? 1 : 0;
    }
    EXPECT_EQ(passwords, 1);
    EXPECT_EQ(checks, 1);
}

TEST(TfConfVarBaseTest, APasswordReachesTheServerProtectedAndIsNeverShownBack)
{
    ConfVarFixture f;
    ASSERT_TRUE(f.tabla.locate(u"V_NOM"_s, u"Clave"_s));
    f.form->erbePasswordPropertiesButtonClick();
    EXPECT_EQ(f.form->DescripcionValor(), QString()); // the stored value is not revealed

    f.escribe(u"Clave"_s, u"secreta"_s);
    // The value typed since the last save may be revealed, unlike the stored one above. The button
    // is a toggle, so the next press hides it again.
    f.form->erbePasswordPropertiesButtonClick();
    EXPECT_EQ(f.form->DescripcionValor(), u"secreta"_s);
    f.form->erbePasswordPropertiesButtonClick();
    EXPECT_EQ(f.form->DescripcionValor(), QString());

    // A key typed while the text is revealed hides it.
    f.form->erbePasswordPropertiesButtonClick();
    ASSERT_EQ(f.form->DescripcionValor(), u"secreta"_s);
    const widgets::GridColumn* valor = f.form->tvVariables->columnByName(u"grdVariablesV_VALOR"_s);
    const auto p = valor->editPropertiesHandler()(f.form->tvVariables->focusedRow());
    ASSERT_TRUE(p && p->password && p->textEdited);
    // Called directly, as no real editor is open in the grid.
    p->textEdited();
    EXPECT_EQ(f.form->DescripcionValor(), QString());

    // A failed save keeps the window open and the typed text.
    f.adapter.failNext(dataset::ChangeType::Update, u"Error de servidor"_s);
    {
        MessageBoxRecorder boxes;
        f.form->accept();
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_EQ(f.tabla.lookup(u"V_NOM"_s, {u"Clave"_s}, u"V_VALOR"_s).toString(), u"secreta"_s);
    EXPECT_EQ(DecodificaTexto(f.enServidor(u"Clave"_s)), u"vieja"_s);

    // The second accept() has two pending changes to send: this one and the password left over
    // from the failed attempt.
    f.escribe(u"Activo"_s, u"True"_s);
    f.form->accept();
    EXPECT_FALSE(f.form->isVisible());
    const QString guardada = f.enServidor(u"Clave"_s);
    EXPECT_NE(guardada, u"secreta"_s);
    EXPECT_EQ(DecodificaTexto(guardada), u"secreta"_s);
    EXPECT_EQ(f.enServidor(u"Activo"_s), u"True"_s);
    EXPECT_EQ(f.enServidor(u"Importe"_s), u"1,50"_s); // unchanged rows are not touched
    // Once saved, the password counts as stored again, so the button reveals nothing even though
    // it was visible before.
    f.tabla.locate(u"V_NOM"_s, u"Clave"_s);
    f.form->erbePasswordPropertiesButtonClick();
    EXPECT_EQ(f.form->DescripcionValor(), QString());
}

TEST(TfConfVarBaseTest, CancellingAsksOnlyWithChanges)
{
    {
        ConfVarFixture f;
        MessageBoxRecorder boxes;
        f.form->reject();
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_FALSE(f.form->isVisible());
    }
    ConfVarFixture f;
    f.escribe(u"Activo"_s, u"True"_s);
    // The recorder answers No first, which must keep both window and edit. The Yes queued later
    // lets the same reject() go through and takes "Activo" back from "True" to "False".
    MessageBoxRecorder boxes(QMessageBox::No);
    f.form->reject();
    EXPECT_EQ(boxes.texts(), QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s});
    EXPECT_TRUE(f.form->isVisible());
    boxes.queue(QMessageBox::Yes);
    f.form->reject();
    EXPECT_FALSE(f.form->isVisible());
    EXPECT_FALSE(f.tabla.hasChanges());
    EXPECT_EQ(f.tabla.lookup(u"V_NOM"_s, {u"Activo"_s}, u"V_VALOR"_s).toString(), u"False"_s);
}

// The collections report offscreen on local tables: what each mode fixes, the branch user's fixed
// destination, the checks and the confirmation of the deposit and the validation over the visible
// marked rows, and the texts of its controls.
#include "settlements/collections/TfInfAux.h"

#include "base/appGlobales.h"
#include "data/EjecutaServidor.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridFooter.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/OperacionInfAux.h"
#include "settlements/collections/PaginasInfAux.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtGui/QFontMetrics>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Fixture with the window on local tables and no server. The constructor sets the session and the
// lookups before creating the form; filas then supplies rows and banco a bank, and the tests call
// the click handlers directly.
struct VentanaInfAux {
    VentanaInfAux(TModoInfAux modo, const QString& tipoUsuario)
    {
        // Type "1" is the branch user and "2" the central one in these tests. The session is
        // global, so every fixture sets it again before its window is created.
        SesionActiva.TipoUsuario = tipoUsuario;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodUsuario = u"USU01"_s;
        // Two branches, so that a destination fixed to the user's own can be told from one that
        // takes them all.
        DataModules::openLocal(dm.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Central"_s}, {u"B_ACTIVA"_s, true}},
                                                             {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}, {u"B_ACTIVA"_s, true}}});
        DataModules::openLocal(dm.consultas.tbConsTipoEstados,
                               {{{u"V_COD"_s, u"ENT"_s}, {u"V_DES"_s, u"Entregado"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"E"_s}},
                                {{u"V_COD"_s, u"REC"_s}, {u"V_DES"_s, u"Recogido"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"R"_s}}});
        // Bank 7 belongs to the session's branch 000001 and bank 9 to 000002; the deposit check
        // accepts the first and refuses the second.
        DataModules::openLocal(dm.consultas.tbConsBancosAge,
                               {{{u"I_ID"_s, 7}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM_BAN"_s, u"Banco Central"_s}},
                                {{u"I_ID"_s, 9}, {u"V_COD_AGE"_s, u"000002"_s}, {u"V_NOM_BAN"_s, u"Banco Norte"_s}}});
        form.reset(TfFormBase::Nuevo<TfInfAux>());
        // The name is the same for every mode. No profile row is loaded here, so "Ingresar" stays
        // disabled, and tests reach its command through the handler.
        form->setNomMenu(u"bbtnAuxIngresar"_s);
        form->setModo(modo);
        form->show();
        QApplication::processEvents();
    }
    // Closes and deletes the window explicitly, while the data module it reads from still exists.
    ~VentanaInfAux()
    {
        if (form)
            form->close();
        form.reset();
    }
    // A page that is not in the tab control has index -1, which Qt reports as not enabled.
    bool habilitada(QWidget* pagina) const { return form->pcFiltros->isTabEnabled(form->pcFiltros->indexOf(pagina)); }
    QAction* boton(const QString& nombre) const { return form->barmngOtros->action(nombre); }
    // Rows of the mode's table with their amounts, the first three of serie "A" in V_REF.
    void filas(const QList<double>& importes)
    {
        // The numbers are padded to ten digits: the first row is "0001000001", the second
        // "0001000002". V_REF splits the rows into two groups so that a grid filter can hide some
        // of them.
        QList<dataset::FieldValues> valores;
        for (int i = 0; i < importes.size(); ++i)
            valores.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s},
                            {u"V_COD_AGE_ORI"_s, u"000001"_s},
                            {u"V_ALBARAN"_s, QString::number(1000001 + i).rightJustified(10, u'0')},
                            {u"F_IMPORTE"_s, importes[i]},
                            {u"V_REF"_s, i < 3 ? u"A"_s : u"B"_s}});
        // Opens the table locally with these rows in place of a query. A second call replaces the
        // earlier rows, which the footer test relies on.
        DataModules::openLocal(form->Modelo().Tabla(), valores);
    }
    // Id, visible name and the form's own text are set together, so an empty id with an empty name
    // stands for no bank chosen.
    void banco(const QString& id, const QString& nombre)
    {
        form->Datos()->edIdBan->setText(id);
        form->Datos()->beNomBan->setText(nombre);
        form->setStrContenido(nombre);
    }

    // Declared before form, so it would also be destroyed after it.
    DataModules dm;
    std::unique_ptr<TfInfAux> form;
};

using M = TModoInfAux;

// What one mode should show. The cajas flags follow the order of chbEstados, deposited, pending
// deposit, validated, pending validation, paid and pending payment, and each flag stands for both
// checked and enabled.
struct CasoModoInfAux {
    M modo;
    const char* titulo;
    const char* marcar;
    std::vector<bool> cajas;
    bool grupo;
    // Caption of the data page; an empty text means that the mode has no data page.
    const char* datos;
    bool banco;
    // Covers the payment method and the grouping by client, which appear together.
    bool formaPago;
    bool tipo;
};

class TfInfAuxModos : public ::testing::TestWithParam<CasoModoInfAux> {};

// Each mode's caption, state boxes, tabs, buttons and data page as it shows.
TEST_P(TfInfAuxModos, ShowsWhatItsModeFixes)
{
    const CasoModoInfAux& c = GetParam();
    VentanaInfAux v(c.modo, u"2"_s);
    TfInfAux& f = *v.form;
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(f.grdInfBase()->columnByField(u"CB_MARCAR"_s)->caption(), QString::fromUtf8(c.marcar));
    EXPECT_EQ(f.grdInfBase()->table(), &f.Modelo().Tabla());
    // Showing the window queries nothing; rows come only once the filter is applied.
    EXPECT_FALSE(f.Modelo().Tabla().isActive()) << "the table is closed at showing";
    for (int i = 0; i < NumEstadosAux; ++i) {
        EXPECT_EQ(f.Estado()->chbEstados[size_t(i)]->isChecked(), c.cajas[size_t(i)]) << c.titulo << i;
        // The attribute tells whether the box itself was disabled, while isEnabled is also false
        // inside a disabled group. In the deposit mode the group is disabled but box 1 is not, so
        // isEnabled would give the wrong answer for it.
        EXPECT_EQ(!f.Estado()->chbEstados[size_t(i)]->testAttribute(Qt::WA_ForceDisabled), c.cajas[size_t(i)]) << c.titulo << i;
    }
    EXPECT_EQ(!f.Estado()->gbEstadoAux->testAttribute(Qt::WA_ForceDisabled), c.grupo);
    const bool informe = c.modo == M::moInforme;
    // Only the report lets the user choose states and document number; the other modes fix them.
    EXPECT_EQ(v.habilitada(f.Estado()), informe);
    EXPECT_EQ(v.habilitada(f.NumDoc()), informe);
    EXPECT_EQ(f.NumDoc()->cbbNumDoc->currentText(), c.modo == M::moPagar ? u"No"_s : u"Todos"_s);
    EXPECT_EQ(f.barcbbTipo->isEnabled(), c.tipo);
    EXPECT_EQ(f.Modelo().Tipo(), u'R');
    // The expected buttons come from the mode's own rules, so this checks that the window follows
    // them.
    const ReglasModoInfAux& r = ReglasModo(c.modo);
    for (const QString& b : {u"bbtnIngresar"_s, u"bbtnValidar"_s, u"bbtnPagar"_s, u"bbtnPagarAlRemitente"_s, u"bbtnMarcarTodos"_s,
                             u"bbtnImpHojaIng"_s})
        EXPECT_EQ(v.boton(b)->isVisible(), r.botones.contains(b)) << c.titulo << qPrintable(b);
    // These two buttons do not depend on the mode.
    EXPECT_TRUE(v.boton(u"bbtnAbrirEnvios"_s)->isVisible());
    EXPECT_TRUE(v.boton(u"bbtnIrDatoAux"_s)->isVisible());
    EXPECT_FALSE(v.boton(u"bbtnPagar"_s)->isEnabled()) << "no payment window yet";
    EXPECT_FALSE(v.boton(u"bbtnPagarAlRemitente"_s)->isEnabled());
    EXPECT_FALSE(v.boton(u"bbtnIngresar"_s)->isEnabled()) << "no \"LE\" right in the profile";
    // Looks at the first character, which is the terminating zero when the caption is empty.
    EXPECT_EQ(f.pcDatos->isVisible(), c.datos[0] != 0);
    if (c.datos[0]) {
        EXPECT_EQ(f.pcDatos->tabText(0), QString::fromUtf8(c.datos));
        EXPECT_EQ(f.Datos()->beNomBan->isVisible(), c.banco);
        EXPECT_EQ(f.Datos()->cbbFormaPago->isVisible(), c.formaPago);
        EXPECT_EQ(f.Datos()->chbAgruparCli->isVisible(), c.formaPago);
        EXPECT_FALSE(f.Datos()->cdeFecVenc->isVisible()) << "\"Transferencia\" by default";
        // The date comes filled in, so a test that needs it missing has to clear it.
        EXPECT_TRUE(f.Datos()->cdeFecha->date().has_value());
        if (c.formaPago) {
            // Index 0 is "Cheque"; changing the index must show the due date at once.
            f.Datos()->cbbFormaPago->setCurrentIndex(0);
            EXPECT_TRUE(f.Datos()->cdeFecVenc->isVisible()) << "\"Cheque\" shows the due date";
        }
    }
}

// No name generator is given, so the cases are numbered 0 to 3. Validation is the one operation
// mode with an enabled group, with boxes 0 and 3 on: deposited and pending validation. Payment
// keeps only box 5, pending payment.
INSTANTIATE_TEST_SUITE_P(
    Modos, TfInfAuxModos,
    ::testing::Values(
        CasoModoInfAux{M::moInforme, "Auxiliares -- Informe", "Marcar", {true, true, true, true, true, true}, true, "", false, false, true},
        CasoModoInfAux{M::moIngresar, "Auxiliares -- Ingresar", "Ingresar", {false, true, false, false, false, false}, false, "Datos de ingreso", true,
                       false, false},
        CasoModoInfAux{M::moValidar, "Auxiliares -- Validar", "Validar", {true, false, false, true, false, false}, true, "Datos de validación",
                       false, false, false},
        CasoModoInfAux{M::moPagar, "Auxiliares -- Pagar", "Pagar", {false, false, false, false, false, true}, false, "Datos de pago", true, true,
                       false}));

// A branch user's operation modes fix the destination to the own branch; its deposit date is the
// server's, so the date box is disabled.
TEST(TfInfAux, BranchUserHasTheOwnDestinationFixed)
{
    // Each turn builds its own window and destroys it before the next, since the mode is given at
    // construction.
    for (M modo : {M::moIngresar, M::moValidar, M::moPagar}) {
        VentanaInfAux v(modo, u"1"_s);
        TfInfAux& f = *v.form;
        EXPECT_FALSE(v.habilitada(f.Destino())) << int(modo);
        // Fixing the branch takes both steps: "all" is unchecked and the own code, the session's
        // 000001, is the only one checked. The origin of the charge stays open with "all" checked.
        EXPECT_FALSE(f.Destino()->chbTodas()->isChecked());
        EXPECT_EQ(f.Destino()->chlbLista()->checkedCodes(), QStringList{u"000001"_s});
        EXPECT_TRUE(v.habilitada(f.Cargo()));
        EXPECT_TRUE(f.Cargo()->chbTodas()->isChecked());
        // Validation and payment leave the date to the branch user; only the deposit takes it
        // away.
        EXPECT_EQ(f.Datos()->cdeFecha->isEnabled(), modo != M::moIngresar);
    }
    {
        // The same mode for a central user leaves both the destination and the date free. The
        // block ends this window before the next one changes the global session.
        VentanaInfAux central(M::moIngresar, u"2"_s);
        EXPECT_TRUE(central.habilitada(central.form->Destino()));
        EXPECT_TRUE(central.form->Datos()->cdeFecha->isEnabled());
    }
    // In the report even a branch user may choose the destination.
    VentanaInfAux informe(M::moInforme, u"1"_s);
    EXPECT_TRUE(informe.habilitada(informe.form->Destino()));
}

// Each case breaks one condition and meets the others, so the message can come only from the check
// under test. The text also tells the checks apart, as several share the title "Error".
struct CasoChequeoInfAux {
    const char* nombre;
    M modo;
    // False clears the date that the window fills in by itself.
    bool fecha;
    const char* idBanco;
    const char* nomBanco;
    bool marca;
    const char* titulo;
    const char* mensaje;
};

class TfInfAuxChequeos : public ::testing::TestWithParam<CasoChequeoInfAux> {};

// Each check stops the command with its message before anything is sent.
TEST_P(TfInfAuxChequeos, StopBeforeSending)
{
    const CasoChequeoInfAux& c = GetParam();
    VentanaInfAux v(c.modo, u"2"_s);
    TfInfAux& f = *v.form;
    v.filas({10.0, 20.0});
    // An empty optional is how the date box holds no date.
    if (!c.fecha)
        f.Datos()->cdeFecha->setDate(std::nullopt);
    v.banco(QString::fromLatin1(c.idBanco), QString::fromUtf8(c.nomBanco));
    // Marca marks every row, so both rows are chosen unless the case is about none being marked.
    if (c.marca)
        f.Marcado().Marca();
    MessageBoxRecorder cajas;
    // Called directly, because the button is disabled without a profile and a real click would do
    // nothing.
    if (c.modo == M::moIngresar)
        f.bbtnIngresarClick();
    else
        f.bbtnValidarClick();
    // A single box means that the command stopped at the check; had it gone on, the confirmation
    // would have followed.
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes().first().title, QString::fromUtf8(c.titulo));
    EXPECT_EQ(cajas.boxes().first().text, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(f.Modelo().Tabla().recordCount(), 2);
}

// Bank 9 exists in the lookup but belongs to branch 000002, and gets the same message as no bank
// at all. The validation cases leave the bank empty because that mode does not ask for one.
INSTANTIATE_TEST_SUITE_P(
    Chequeos, TfInfAuxChequeos,
    ::testing::Values(
        CasoChequeoInfAux{"SinFecha", M::moIngresar, false, "7", "Banco Central", true, "Información", "Debe indicar una fecha correcta"},
        CasoChequeoInfAux{"SinBanco", M::moIngresar, true, "", "", true, "Error", "Debe elegir un banco para realizar correctamente el ingreso"},
        CasoChequeoInfAux{"BancoDeOtraAgencia", M::moIngresar, true, "9", "Banco Norte", true, "Error",
                          "Debe elegir un banco para realizar correctamente el ingreso"},
        CasoChequeoInfAux{"NingunaMarcada", M::moIngresar, true, "7", "Banco Central", false, "Error",
                          "No ha elegido ningún envío, debe escoger al menos 1 envío"},
        CasoChequeoInfAux{"ValidarSinFecha", M::moValidar, false, "", "", true, "Información", "Debe indicar una fecha correcta"},
        CasoChequeoInfAux{"ValidarNingunaMarcada", M::moValidar, true, "", "", false, "Error",
                          "No ha elegido ningún envío, debe escoger al menos 1 envío"}),
    [](const ::testing::TestParamInfo<CasoChequeoInfAux>& info) { return std::string(info.param.nombre); });

// The confirmation counts and totals exactly the marked rows the grid shows, with a decimal comma;
// "No" sends nothing and keeps the rows.
TEST(TfInfAux, ConfirmationGivesTheVisibleMarkedRowsCountAndExactTotal)
{
    // Holds the current default locale; the guard below puts it back even when an ASSERT leaves
    // the test early. Both are declared before the window, so the window is destroyed under the
    // Spanish locale.
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto restaura = qScopeGuard([&] { QLocale::setDefault(local); });
    VentanaInfAux v(M::moIngresar, u"2"_s);
    TfInfAux& f = *v.form;
    // The first three add up to 0.1 + 0.2 + 1000.005 = 1000.305, shown as 1.000,31. With the last
    // two the total would be 1016.305, so a hidden row that slipped in would be noticed.
    v.filas({0.1, 0.2, 1000.005, 7.0, 9.0});
    v.banco(u"7"_s, u"Banco Central"_s);
    // Marked before the filter is set, so the two rows about to be hidden are marked as well.
    f.Marcado().Marca();
    widgets::GridTableView& vista = *f.grdInfBase();
    // Keeps the rows with "A" in V_REF, the first three that filas made.
    vista.setColumnFilter(vista.columnByField(u"V_REF"_s), dataset::GridFilterCondition::Operator::Equal, u"A"_s);
    // Answering no ends the command after the confirmation, so no server is needed.
    MessageBoxRecorder cajas(QMessageBox::No);
    f.bbtnIngresarClick();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes().first().title, QString::fromUtf8("Confirmación"));
    EXPECT_EQ(cajas.boxes().first().text.toStdString(),
              QString::fromUtf8("¿Confirma que desea realizar el ingreso con los datos suministrados?. El Importe total es: 1.000,31 €\n"
                                "Nº de envíos: 3")
                  .toStdString())
        << "the two hidden marked rows are not taken";
    // The grid's filter hides rows without taking them out of the table, so all five are still
    // counted.
    EXPECT_EQ(f.Modelo().Tabla().recordCount(), 5);
}

TEST(TfInfAux, ValidationConfirmationSumsExactly)
{
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto restaura = qScopeGuard([&] { QLocale::setDefault(local); });
    VentanaInfAux val(M::moValidar, u"2"_s);
    // Neither amount has an exact binary form, and no bank is set because the validation needs
    // none.
    val.filas({0.1, 0.2});
    val.form->Marcado().Marca();
    MessageBoxRecorder cajasVal(QMessageBox::No);
    val.form->bbtnValidarClick();
    ASSERT_EQ(cajasVal.boxes().size(), 1);
    // The total keeps both decimals, "0,30" and not "0,3".
    EXPECT_EQ(cajasVal.boxes().first().text,
              QString::fromUtf8("¿Confirma que desea realizar la validación con los datos suministrados?. El Importe total es: 0,30 €\n"
                                "Nº de envíos: 2"));
}

// The procedures' inputs: the keys as one escaped XML list, the kind, the date (none: the
// server's), the remark as typed and the bank.
TEST(OperacionInfAux, InputsCarryTheKeysAsOneEscapedList)
{
    // Works on the functions that build the inputs, without a window. The second origin code
    // carries a quote, "<" and "&" to exercise the escaping.
    SeleccionAux s;
    s.filas = {{u"000001"_s, u"000002"_s, u"0000000001"_s, core::Amount::fromDouble(1.5)},
               {u"000001"_s, u"00'<&2"_s, u"0000000002"_s, core::Amount::fromDouble(2)}};
    // Each item joins charge branch, origin branch and number with no separator: 000001 + 000002 +
    // 0000000001 gives 0000010000020000000001. The parts can be told apart only by their fixed
    // widths of 6, 6 and 10. The amount is not part of the key.
    EXPECT_EQ(ClavesXMLAux(s), u"<Root> <Item Valor = '0000010000020000000001'/> <Item Valor = '00000100&apos;&lt;&amp;20000000002'/> </Root>"_s);
    DatosOperacionAux d;
    // Differs from the "R" the window starts with, so the kind is seen to come from the data
    // given.
    d.tipo = u'P';
    // Nine characters plus 120 make 129; what is sent must be the first MaxObsAux of them, with
    // the punctuation unchanged.
    d.observaciones = u"a'b`c:d;e"_s + QString(120, u'x');
    d.idBanco = 7;
    d.fecha = QDate(2026, 12, 31);
    const remoting::DataParameterArray ingreso = EntradasOperacionAux(OperacionAux::Ingreso, s, d);
    EXPECT_EQ(ValorParametro(ingreso, u"arrEnvAux").toString(), ClavesXMLAux(s));
    EXPECT_EQ(ValorParametro(ingreso, u"vTipo").toString(), u"P"_s);
    // The date travels as a number of days, not as text, so no locale or date format comes into
    // it.
    EXPECT_EQ(ValorParametro(ingreso, u"dFecIng").toDouble(), core::DateTime::fromDate(QDate(2026, 12, 31)).days());
    EXPECT_EQ(ValorParametro(ingreso, u"vObsIng").toString(), d.observaciones.left(MaxObsAux));
    EXPECT_EQ(ValorParametro(ingreso, u"iIdBanIng").toInt(), 7);
    const remoting::DataParameterArray validacion = EntradasOperacionAux(OperacionAux::Validacion, s, d);
    // The bank is left out of the validation although idBanco is 7; the same data serve both
    // operations.
    EXPECT_TRUE(ValorParametro(validacion, u"iIdBanIng").isUnassigned());
    // The remark and the date go under names ending in Val here and in Ing for the deposit, so the
    // names depend on the operation.
    EXPECT_EQ(ValorParametro(validacion, u"vObsVal").toString(), d.observaciones.left(MaxObsAux));
    EXPECT_EQ(ValorParametro(validacion, u"dFecVal").toDouble(), core::DateTime::fromDate(QDate(2026, 12, 31)).days());
}

// The captions of the filter tabs, the bar's buttons, the state boxes and the key help.
TEST(TfInfAux, TextsAreTheSystemsOwn)
{
    VentanaInfAux v(M::moInforme, u"2"_s);
    TfInfAux& f = *v.form;
    QStringList pestanas;
    for (int i = 0; i < f.pcFiltros->count(); ++i)
        pestanas.append(f.pcFiltros->tabText(i));
    // The ampersand marks the Alt letter of each tab. The eight letters, F, C, O, N, Ú, E, D and
    // V, are all different; a new tab needs one that is still free.
    EXPECT_EQ(pestanas, (QStringList{u"&Fechas"_s, u"&Cargo"_s, u"&Origen"_s, u"Desti&no"_s, QString::fromUtf8("&Últ. estado"), u"&Estado"_s,
                                     QString::fromUtf8("Nº &Doc."), QString::fromUtf8("Tipo de en&víos")}));
    const QList<std::pair<QString, QString>> botones = {{u"bbtnAbrirEnvios"_s, QString::fromUtf8("Abrir envíos")},
                                                        {u"bbtnIrDatoAux"_s, u"Ir a dato auxiliar"_s},
                                                        {u"bbtnIngresar"_s, u"Ingresar"_s},
                                                        {u"bbtnValidar"_s, u"Validar"_s},
                                                        {u"bbtnPagar"_s, u"Pago"_s},
                                                        {u"bbtnPagarAlRemitente"_s, u"Pago al remitente"_s},
                                                        {u"bbtnMarcarTodos"_s, u"Marcar todos"_s},
                                                        {u"bbtnImpHojaIng"_s, u"Imprimir hoja de ingreso"_s}};
    // An action keeps its text while hidden, so the buttons that the report does not show can be
    // checked here too.
    for (const auto& [nombre, texto] : botones)
        EXPECT_EQ(v.boton(nombre)->text(), texto);
    QStringList tipos;
    for (int i = 0; i < f.barcbbTipo->count(); ++i)
        tipos.append(f.barcbbTipo->itemText(i));
    // Compared in order as well as by text, since a combo box entry is also identified by its
    // position.
    EXPECT_EQ(tipos, (QStringList{u"Reembolso"_s, u"Porte Debido"_s, u"Anticipo"_s, u"Cobro Cuenta Cliente"_s}));
    QStringList fechas;
    for (int i = 0; i < f.Fechas()->cbbTipoFecha->count(); ++i)
        fechas.append(f.Fechas()->cbbTipoFecha->itemText(i));
    EXPECT_EQ(fechas, (QStringList{QString::fromUtf8("Tránsito"), u"Entrega"_s, u"Ingreso"_s, u"Valor"_s, u"Pago"_s, u"POD"_s, u"Estado"_s,
                                   QString::fromUtf8("Asignación"), u"Servicio"_s}));
    QStringList cajas;
    for (QCheckBox* c : f.Estado()->chbEstados)
        cajas.append(c->text());
    // This order gives the six flags of CasoModoInfAux their meaning: each done state comes just
    // before its pending one, at 0 and 1, 2 and 3, 4 and 5.
    EXPECT_EQ(cajas, (QStringList{u"Ingresado"_s, u"Pendiente de ingreso"_s, u"Validado"_s, QString::fromUtf8("Pendiente de validación"),
                                  u"Pagado"_s, u"Pendiente de pago"_s}));
    EXPECT_EQ(f.Estado()->gbEstadoAux->title(), u" Estado auxiliar "_s);
    // The common ending for controls that Enter and the arrows leave. The branch list and the
    // remark use those keys themselves, so their help has only F5 and Esc.
    const QString filtro = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString f9 = QString::fromUtf8("[F9] Ir a envío asociado");
    // Turns the different widget pointers into the one pair type that the list holds.
    const auto par = [](const QObject* control, QString texto) { return std::pair<const QObject*, QString>(control, std::move(texto)); };
    const QList<std::pair<const QObject*, QString>> ayudas = {
        par(f.grInfBase(), f9 + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s),
        par(f.Fechas()->cbbTipoFecha, f9 + u", "_s + filtro),
        par(f.Fechas()->cdeDesde, f9 + u", [F3] Buscar fecha, "_s + filtro),
        par(f.Cargo()->chbTodas(), f9 + u", [Espacio] Marcar/Desmarcar, "_s + filtro),
        par(f.Destino()->chlbLista(), f9 + u", [Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s),
        par(f.Estado()->chbEstados[3], u"[Espacio] Marcar/Desmarcar, "_s + filtro),
        par(f.NumDoc()->cbbNumDoc, filtro),
        par(f.Datos()->cdeFecha, u"[F3] Buscar fecha, "_s + filtro),
        par(f.Datos()->meObs, u"[F5] Aplicar filtro, [Esc] Cerrar"_s),
        par(f.Datos()->beNomBan, u"[F3] Buscar banco, "_s + filtro),
    };
    // AyudaTeclado chooses the text by control, so the keys offered depend on where the focus is.
    // The state boxes, for example, do not offer F9, which the dates do.
    for (const auto& [control, texto] : ayudas)
        EXPECT_EQ(f.AyudaTeclado(control), texto) << qPrintable(control->objectName());
}

// Filter messages: none of the six boxes shows the "&Estado" tab; the query is not sent.
TEST(TfInfAux, NoStateBoxShowsTheStateTab)
{
    VentanaInfAux v(M::moInforme, u"2"_s);
    TfInfAux& f = *v.form;
    // The report starts with all six boxes checked, so each one has to be cleared to reach the
    // message.
    for (QCheckBox* c : f.Estado()->chbEstados)
        c->setChecked(false);
    MessageBoxRecorder cajas;
    f.bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe seleccionar al menos un estado auxiliar"_s});
    // The window brings up the tab where the user can put it right.
    EXPECT_EQ(f.pcFiltros->currentWidget(), f.Estado());
    // The table is still closed, which shows that the check came before the query.
    EXPECT_FALSE(f.Modelo().Tabla().isActive());
}

} // namespace

// The footer's count reads whole, from one row to thousands, in every mode.
TEST(TfInfAux, FooterCountIsNeverCutShort)
{
    for (M modo : {M::moInforme, M::moIngresar}) {
        VentanaInfAux v(modo, u"2"_s);
        widgets::GridTableView& vista = *v.form->grdInfBase();
        widgets::GridColumn* albaran = vista.columnByField(u"V_ALBARAN"_s);
        // Measured with the footer's own font, since another font would give another width.
        const QFontMetrics letras(vista.footer()->font());
        // From one digit to five, because each digit widens the text; the longest is "Total: 12000
        // envío/s", with no thousands separator.
        for (int filas : {1, 10, 150, 12000}) {
            // Parentheses make a list of that many equal amounts; braces would mean a list of the
            // two values themselves.
            v.filas(QList<double>(filas, 1.25));
            const QString texto = vista.footerSummaryText(albaran);
            EXPECT_EQ(texto, QString::fromUtf8("Total: %1 envío/s").arg(filas));
            // The footer draws within the column less its frame and margins.
            EXPECT_LE(letras.horizontalAdvance(texto), albaran->width() - 10) << filas << " rows: " << texto.toStdString();
        }
    }
}

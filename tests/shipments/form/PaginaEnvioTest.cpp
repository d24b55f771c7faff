/*
 * Drives the shipment page through its public calls, without a host or the whole form, and checks
 * what its widgets, commands, call-backs and table filters become. Tests build an EnvioSolo, which
 * creates the page, adds it to paginas, creates its commands and binds its tables, in that order;
 * muestra then opens the rows to show. The mode, the rights and the cancelled flag live in the
 * shared envio object, so they are set there before the page method whose result depends on them.
 * Widgets are looked up by object name, which makes those names part of what the tests hold fixed.
 */
#include "shipments/form/PaginaEnvio.h"

#include "data/TableOperations.h"
#include "framework/forms/CampoCodigo.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Memo.h"
#include "shipments/form/PaginaDatosAdicionales.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "tests/shipments/ContextoSinHost.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using envios::PaginaEnvio;

namespace {

// The shipment page alone over local tables, its call-backs to the form noted in order.
struct EnvioSolo : ContextoSinHost {
    EnvioSolo()
    {
        // The session is a branch login of 000001, the same code that muestra writes as charging
        // and origin branch, so session and shipment agree. It is set before the page is built.
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.CodAgencia = u"000001"_s;
        // The call-backs are matched by position, so their order has to follow that of the members
        // they initialise. The first answers with filtro and notes nothing; the others append one
        // entry to llamadas, the hint with its agency code. They capture this and are valid only
        // while the fixture lives.
        pagina = new PaginaEnvio(contexto,
                                 {[this] { return filtro; },
                                  [this] { llamadas.append(u"alineaClientes"_s); },
                                  [this] { llamadas.append(u"alineaDepartamentos"_s); },
                                  [this](const QString& agencia) { llamadas.append(u"hint "_s + agencia); },
                                  [this] { llamadas.append(u"reglasDestino"_s); },
                                  [this] { llamadas.append(u"navegacion"_s); }},
                                 &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        // Binding comes before muestra opens a row: the editors are tied to the tables through
        // their sources and take up the values when the rows arrive.
        pagina->EnlazaTablas();
    }

    // The shown shipment (charged by 000001) and, when given, its current extra destination.
    void muestra(const dataset::FieldValues& envio, const dataset::FieldValues& destino = {})
    {
        // An empty envio still gives one row made of these three fields, which is what muestra({})
        // relies on.
        dataset::FieldValues fila{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000007"_s}};
        fila += envio;
        DataModules::openLocal(dm.mantenimientos.tbEnvios, {fila});
        // Without a destino the destinations table is left as it is, not opened empty, so a second
        // call keeps what an earlier one opened.
        if (!destino.isEmpty())
            DataModules::openLocal(dm.mantenimientos.tbEnvDestinos, {destino});
    }
    template <class T = QWidget>
    T* control(const QString& nombre) const
    {
        // Searches the whole widget tree under the page. An unknown name, or a widget of another
        // type than T, gives null.
        return pagina->findChild<T*>(nombre);
    }
    bool habilitado(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isEnabled(); }

    QString filtro;
    // The test that compares this list clears it first, so that entries from building and showing
    // the page do not count.
    QStringList llamadas;
    PaginaEnvio* pagina = nullptr;
};

// Reads what a line edit or a memo shows. Any other widget gives an empty string, and so does
// null, because qobject_cast passes null through; a wrong widget thus appears as a text that
// differs.
QString texto(QWidget* w)
{
    if (auto* linea = qobject_cast<QLineEdit*>(w))
        return linea->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    return {};
}

// The named widgets of a grid, by row and then column: "row,column name".
QStringList posiciones(const QLayout* layout)
{
    // Tuples sort by row, then column, then name, so the result does not depend on the order in
    // which the widgets were added. The name decides inside a shared cell: cdbeDoc comes before
    // cdbeDocDestinos, both at 0,1.
    QList<std::tuple<int, int, QString>> celdas;
    // A layout that is not a grid, or none at all, leaves rejilla null; the loop is then skipped
    // and the list comes back empty.
    const auto* rejilla = qobject_cast<const QGridLayout*>(layout);
    for (int i = 0; rejilla && i < rejilla->count(); ++i) {
        // getItemPosition fills all four numbers, but the result keeps just the first cell of a
        // widget, not its spans.
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        rejilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
        // Spacers and nested layouts have no widget and are passed over, as are widgets without a
        // name. That is why the nested rows of flags are missing from the data panel's list and
        // are checked separately.
        if (QWidget* w = rejilla->itemAt(i)->widget(); w && !w->objectName().isEmpty())
            celdas.append({fila, columna, w->objectName()});
    }
    std::sort(celdas.begin(), celdas.end());
    QStringList out;
    for (const auto& [fila, columna, nombre] : celdas)
        out.append(u"%1,%2 %3"_s.arg(fila).arg(columna).arg(nombre));
    return out;
}

} // namespace

TEST(PaginaEnvio, BuiltAloneItBindsTheShipmentsEditorsAndTheExtraDestinationsTwinsToTheirTables)
{
    EnvioSolo p;
    // V_OBS, V_CAMPO_1, V_REF and V_COD_TIPO_SERV exist in both tables and get different values in
    // each. An editor bound to the wrong table therefore shows the other text: mdbObs must read
    // "Puerta trasera" and mdbObsDestinos "Llamar antes".
    p.muestra({{u"V_NOM_ORI"_s, u"Ana Ruiz"_s}, {u"V_CP_DES"_s, u"28001"_s}, {u"V_OBS"_s, u"Puerta trasera"_s},
               {u"V_CAMPO_1"_s, u"libre"_s}, {u"V_REF"_s, u"REF-1"_s}, {u"V_COD_TIPO_SERV"_s, u"24"_s}},
              {{u"I_ID"_s, 5}, {u"V_NOM"_s, u"Luis Gil"_s}, {u"V_OBS"_s, u"Llamar antes"_s}, {u"V_CAMPO_1"_s, u"otro"_s},
               {u"V_REF"_s, u"REF-2"_s}, {u"V_COD_TIPO_SERV"_s, u"48"_s}});
    const struct {
        const char* control;
        QString valor;
    } casos[] = {
        {"bebdNomOri", u"Ana Ruiz"_s},           {"bebdCPDes", u"28001"_s},      {"mdbObs", u"Puerta trasera"_s},
        {"cdbeCampo1", u"libre"_s},              {"cdbeRef", u"REF-1"_s},        {"bebdCodTipoServ", u"24"_s},
        {"bebdNomDesDestinos", u"Luis Gil"_s},   {"mdbObsDestinos", u"Llamar antes"_s}, {"cdbeCampo1Destinos", u"otro"_s},
        {"cdbeRefDestinos", u"REF-2"_s},         {"bebdCodTipoServDestinos", u"48"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.control);
        QWidget* w = p.control(QString::fromLatin1(c.control));
        // A missing widget ends the whole test here, before its text is read.
        ASSERT_TRUE(w);
        EXPECT_EQ(texto(w), c.valor);
    }
    // Every editor of the shipment row is the page's own, bound through its source once.
    const QList<QWidget*>& editores = p.pagina->Enlaces().Editores();
    // A floor and not an exact count: a new editor does not break the test, while an empty list,
    // on which the loop below would pass without checking anything, does.
    EXPECT_GT(editores.size(), 50);
    for (QWidget* e : editores) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_TRUE(p.pagina->isAncestorOf(e));
        EXPECT_EQ(editores.count(e), 1);
    }
    EXPECT_EQ(p.pagina->Enlaces().Envios().table(), &p.dm.mantenimientos.tbEnvios);
    EXPECT_EQ(p.pagina->Enlaces().Destinos().table(), &p.dm.mantenimientos.tbEnvDestinos);
}

TEST(PaginaEnvio, SeveralDestinationsSwapEachTwinInForItsMainControlAndBack)
{
    EnvioSolo p;
    // The two destinations differ in branch, and the extra one has id 5, so the results tell which
    // is current. With several destinations the hint is 000009 and the documents are filtered by
    // 5; with one the hint is 000002 and the filter uses 0.
    p.muestra({{u"V_COD_AGE_DES"_s, u"000002"_s}}, {{u"I_ID"_s, 5}, {u"V_COD_AGE"_s, u"000009"_s}});
    // Shown unless hidden: the inner pages not current are hidden by their page control.
    const auto visible = [&p](const QString& n) { return p.control(n) && !p.control(n)->isHidden(); };
    // A sample with different kinds of control: code edit, line edits, check box and memo.
    const QStringList principales{u"bebdCodTipoServ"_s, u"cdbeDoc"_s, u"cdbeBul"_s, u"chbdbAcuse"_s, u"mdbObs"_s, u"cdbeCampo4"_s};
    // Both turns run on the same page, so the second one starts from the swapped state and proves
    // the way back.
    for (const bool varios : {true, false}) {
        SCOPED_TRACE(varios);
        p.llamadas.clear();
        p.pagina->MuestraDestinosMultiples(varios);
        // The page records the choice in the shared envio, so it is read back from there and not
        // from the page.
        EXPECT_EQ(p.envio.DestinosMultiples(), varios);
        for (const QString& n : principales) {
            SCOPED_TRACE(n.toStdString());
            EXPECT_EQ(visible(n), !varios);
            // A twin is named after its main control plus "Destinos", as in cdbeDoc and
            // cdbeDocDestinos. cdbeCampo4 breaks the pattern: its twin is mdbCampo4Destinos.
            EXPECT_EQ(visible(n == u"cdbeCampo4" ? u"mdbCampo4Destinos"_s : n + u"Destinos"_s), varios);
        }
        EXPECT_EQ(p.pagina->pnEnvioDestinoPos()->isHidden(), varios);
        EXPECT_EQ(p.pagina->pnEnvioDestinoPosDestinos()->isHidden(), !varios);
        // The value keeps its place whatever is shown: its twin never shows.
        EXPECT_TRUE(visible(u"cedbValor"_s));
        EXPECT_FALSE(visible(u"cedbValorDestinos"_s));
        // The documents follow the destination shown.
        EXPECT_EQ(p.dm.mantenimientos.tbEnvDoc.filter(), varios ? u"I_ID_ENV_DES = 5"_s : u"I_ID_ENV_DES = 0"_s);
        // The whole list is compared, so the order counts, a repeated call fails, and neither
        // alineaClientes nor alineaDepartamentos may be called.
        EXPECT_EQ(p.llamadas, (QStringList{varios ? u"hint 000009"_s : u"hint 000002"_s, u"reglasDestino"_s, u"navegacion"_s}));
    }
}

TEST(PaginaEnvio, AnEntryOrEditEnablesItsPanelsAndButtonsAsTheModeAndTheRightsSay)
{
    // The flags after the mode are the expected results. A cancelled shipment still allows a new
    // one but neither editing nor printing; a missing right takes away new and edit but leaves
    // printing. In moaValPorDeb an edit opens the data panels alone: paneles is false and datos
    // true, so date and addresses stay locked while saving is possible.
    const struct Caso {
        const char* nombre;
        bool edicion, permiso, anulado;
        TModoApertura modo;
        bool paneles, datos, nuevo, editar, grabar, imprimir, detalleBultos, emails;
    } casos[] = {
        {"browsing with the right", false, true, false, TModoApertura::moaEnvio, false, false, true, true, false, true, true, true},
        {"browsing a cancelled one", false, true, true, TModoApertura::moaEnvio, false, false, true, false, false, false, true, true},
        {"browsing without the right", false, false, false, TModoApertura::moaEnvio, false, false, false, false, false, true, true, true},
        {"editing", true, true, false, TModoApertura::moaEnvio, true, true, false, false, true, false, false, false},
        {"validating carriage forward", true, true, false, TModoApertura::moaValPorDeb, false, true, false, false, true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new page for each case, so no enabled state is carried over from the case before.
        EnvioSolo p;
        p.muestra({});
        // Only the first right varies here; the other two stay off. Rights, cancelled flag and
        // mode must all be in place before ActivaEdicionEnvio, which applies them to the panels
        // and commands.
        p.envio.setPermisos(c.permiso, false, false);
        p.envio.setAnulado(c.anulado);
        p.envio.setModoApertura(c.modo);
        p.pagina->ActivaEdicionEnvio(c.edicion);
        EXPECT_EQ(p.pagina->pnEnvioFecha()->isEnabled(), c.paneles);
        EXPECT_EQ(p.pagina->pnEnvioOriDest()->isEnabled(), c.paneles);
        EXPECT_EQ(p.pagina->Datos().pnEnvioDatosPos()->isEnabled(), c.datos);
        EXPECT_EQ(p.pagina->Adicionales().pnDatosAdicPos()->isEnabled(), c.datos);
        EXPECT_EQ(p.habilitado(PaginaEnvio::Nuevo), c.nuevo);
        EXPECT_EQ(p.habilitado(PaginaEnvio::Editar), c.editar);
        // These three are on exactly while editing, whatever the mode.
        for (const char16_t* b : {PaginaEnvio::Grabar, PaginaEnvio::GrabarImprimir, PaginaEnvio::Cancelar})
            EXPECT_EQ(p.habilitado(b), c.grabar);
        // These need a shipment that is neither being edited nor cancelled, whereas the package
        // detail below asks only that nothing is being edited.
        for (const char16_t* b : {PaginaEnvio::ImprEtiqueta, PaginaEnvio::Refrescar, PaginaEnvio::ImprJust})
            EXPECT_EQ(p.habilitado(b), c.imprimir);
        EXPECT_EQ(p.habilitado(PaginaEnvio::DetalleBultos), c.detalleBultos);
        // The recipient's e-mails are copied while browsing, never typed.
        EXPECT_EQ(p.control(QString::fromUtf16(PaginaEnvio::Emails))->isEnabledTo(p.pagina->pnEnvioOriDest()), c.emails);
    }
}

TEST(PaginaEnvio, AnEntryBeginsInTheDocumentsOfAnAssociatedServiceAndInTheServiceTypeOtherwise)
{
    // moaEnvRecanalizado is listed beside moaEnvAcuse to show that not every mode other than
    // moaEnvio begins in cdbeDoc.
    const struct {
        TModoApertura modo;
        const char* foco;
    } casos[] = {
        {TModoApertura::moaEnvio, "bebdCodTipoServ"},
        {TModoApertura::moaEnvAcuse, "cdbeDoc"},
        {TModoApertura::moaEnvRecanalizado, "bebdCodTipoServ"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.foco);
        EnvioSolo p;
        // The pages are put in the window and shown first, so the page chooses its focus widget
        // inside a visible window.
        p.ventana.setContenido(&p.paginas);
        p.ventana.show();
        p.envio.setModoApertura(c.modo);
        p.pagina->ActivaEdicionEnvio(true);
        QWidget* foco = p.pagina->FocoEdicion();
        ASSERT_TRUE(foco);
        EXPECT_EQ(foco->objectName(), QString::fromLatin1(c.foco));
        // A code edit that may not be typed in gives its turn to the next.
        if (c.modo == TModoApertura::moaEnvio) {
            p.control(u"bebdCodTipoServ"_s)->setEnabled(false);
            EXPECT_EQ(p.pagina->FocoEdicion()->objectName(), u"bebdCodCli"_s);
        }
    }
}

TEST(PaginaEnvio, TheAddressBlocksContextReachesThePagesOwnEdits)
{
    EnvioSolo p;
    // Taken once, before the modes are set. The questions at the end are asked of this same value,
    // so its functions must read the mode when they are called and not keep the one found here.
    const DireccionesFormulario::Contexto c = p.pagina->ContextoDirecciones();
    EXPECT_EQ(c.ventana, &p.ventana);
    // The suffix completes the control names: "bebdCP" with "Des" is bebdCPDes, with "DesDestinos"
    // bebdCPDesDestinos. sufijoCampo does the same for fields and is empty for the extra
    // destination, because its table has V_NOM where the shipment has V_NOM_ORI or V_NOM_DES. The
    // origin has no country control.
    const struct {
        DireccionesFormulario::Bloque bloque;
        const char* sufijo;
        const char* pais;
        MemTable* tabla;
        const char* sufijoCampo;
    } bloques[] = {
        {DireccionesFormulario::Bloque::Origen, "Ori", nullptr, &p.dm.mantenimientos.tbEnvios, "_ORI"},
        {DireccionesFormulario::Bloque::Destino, "Des", "bebdCodPais", &p.dm.mantenimientos.tbEnvios, "_DES"},
        {DireccionesFormulario::Bloque::DestinoExtra, "DesDestinos", "bebdCodPaisDestinos", &p.dm.mantenimientos.tbEnvDestinos, ""},
    };
    for (const auto& b : bloques) {
        const QString s = QString::fromLatin1(b.sufijo);
        SCOPED_TRACE(b.sufijo);
        // The block's enum value is the index into lados, so the order of the enumerators and the
        // order of the sides have to stay the same.
        const DireccionesFormulario::Lado& lado = c.lados[static_cast<size_t>(b.bloque)];
        EXPECT_EQ(lado.codPostal, p.control(u"bebdCP"_s + s));
        EXPECT_EQ(lado.poblacion, p.control(u"bebdPob"_s + s));
        EXPECT_EQ(lado.nombre, p.control(u"bebdNom"_s + s));
        EXPECT_EQ(lado.direccion, p.control(u"bebdDir"_s + s));
        EXPECT_EQ(lado.numero, p.control(u"cdbeNum"_s + s));
        EXPECT_EQ(lado.codPoblacion, p.control(u"edCodPob"_s + s));
        // The extra destination passes no agency edit, only the control with the agency's name,
        // although the page does have a bebdCodAgeDesDestinos.
        EXPECT_EQ(lado.agencia, b.bloque == DireccionesFormulario::Bloque::DestinoExtra ? nullptr : p.control(u"bebdCodAge"_s + s));
        EXPECT_EQ(lado.nombreAgencia, p.control(u"edCodAge"_s + s));
        EXPECT_EQ(lado.pais, b.pais ? p.control(QString::fromLatin1(b.pais)) : nullptr);
        EXPECT_EQ(lado.tabla, b.tabla);
        EXPECT_EQ(lado.sufijoCampo, QString::fromLatin1(b.sufijoCampo));
        // Two nulls compare equal, so the comparisons above would also pass with both sides
        // missing. These three are therefore checked to exist; the casts give the list a single
        // element type.
        for (QWidget* w : {static_cast<QWidget*>(lado.codPostal), static_cast<QWidget*>(lado.nombre), static_cast<QWidget*>(lado.codPoblacion)})
            EXPECT_TRUE(w);
    }
    EXPECT_EQ(c.principal, &p.dm.mantenimientos.tbEnvios);
    EXPECT_EQ(c.cliente, p.control(u"bebdCodCli"_s));
    EXPECT_EQ(c.agenciaCargo, p.control(u"bebdCodAgeCargo"_s));
    EXPECT_EQ(c.kilometros, p.control(u"edKmsCanDes"_s));
    // The order matters: the main remarks first, then their twin.
    EXPECT_EQ(c.observaciones, (QList<QWidget*>{p.control(u"mdbObs"_s), p.control(u"mdbObsDestinos"_s)}));
    // Its questions follow the shown shipment's modes.
    p.envio.setModoDatos(EnvioMostrado::TModoDatos::modInsercion);
    EXPECT_TRUE(c.insertando());
    p.envio.setModoDatos(EnvioMostrado::TModoDatos::modEdicion);
    EXPECT_FALSE(c.insertando());
    for (const auto& [modo, conservado] : {std::pair{TModoApertura::moaEnvRetornoOut, true}, {TModoApertura::moaEnvio, false}}) {
        p.envio.setModoApertura(modo);
        EXPECT_EQ(c.destinoConservado(), conservado);
    }
}

TEST(PaginaEnvio, ItsRulesFollowTheCancelledModeTheRightsAndTheProfile)
{
    EnvioSolo p;
    // Each name in the rule list has to lead to a command of the page, or a rule would be left
    // without a button to act on.
    for (const QString& boton : p.pagina->BotonesReglas())
        EXPECT_TRUE(p.pagina->Boton(boton)) << boton.toStdString();
    p.muestra({});
    // The right is granted so that the cancelled flag is the only thing that varies in the loop.
    p.envio.setPermisos(true, false, false);
    // Cancelled first and then not, on the same page, so the second turn checks that the commands
    // come back.
    for (const bool anulado : {true, false}) {
        SCOPED_TRACE(anulado);
        p.envio.setAnulado(anulado);
        p.pagina->MarcaAnulado(anulado);
        for (const char16_t* b : {PaginaEnvio::Editar, PaginaEnvio::Refrescar, PaginaEnvio::ImprEtiqueta, PaginaEnvio::ImprEtiquetaA4,
                                  PaginaEnvio::ImprJust, PaginaEnvio::VerEnvioAsoc, PaginaEnvio::IrMantAlb})
            EXPECT_EQ(p.habilitado(b), !anulado) << QString::fromUtf16(b).toStdString();
    }
    // The loop above ended with anulado false, so only AdminAvanzado varies here. It has to be set
    // before CompruebaPermisos, which applies it to the delete command.
    for (const bool admin : {true, false}) {
        SesionActiva.AdminAvanzado = admin;
        p.pagina->CompruebaPermisos(true);
        EXPECT_EQ(p.habilitado(PaginaEnvio::Borrar), admin);
    }
    // A customer's profile shows the tab only where it names it.
    for (const auto& [opcion, visible] : {std::pair{std::optional<bool>(true), true}, {std::optional<bool>(false), false}, {std::optional<bool>(), false}}) {
        // The lookup has three answers: true shows the tab, false hides it, and no answer hides it
        // too. Names other than PesEnvios get no answer.
        p.pagina->PasoPerfil([opcion = opcion](const QString& nombre) { return nombre == u"PesEnvios" ? opcion : std::nullopt; });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), visible);
    }
}

TEST(PaginaEnvio, TheNoticeButtonsShowWhetherTheSenderOrTheRecipientHasANotice)
{
    EnvioSolo p;
    // Gives the pair sender, recipient, in the order of the expected numbers below.
    const auto imagenes = [&p] {
        return std::pair{p.pagina->Boton(QString::fromUtf16(PaginaEnvio::AvisosRem))->property("ImageIndex").toInt(),
                         p.pagina->Boton(QString::fromUtf16(PaginaEnvio::AvisosDes))->property("ImageIndex").toInt()};
    };
    p.muestra({});
    MemTable& avisos = p.dm.mantenimientos.tbEnvAvisos;
    // The sender's image is 27 with a notice and 28 without; the recipient's is 29 with and 30
    // without. With several destinations the recipient's notice is taken from the current
    // destination's row: B_DES_ALTA_SMS in avisos then counts for nothing and the image stays 30,
    // while B_DES_INCI_EMAIL in the destination gives 29.
    const struct {
        const char* nombre;
        dataset::FieldValues avisos;
        bool varios;
        dataset::FieldValues destino;
        int remitente, destinatario;
    } casos[] = {
        {"none", {}, false, {}, 28, 30},
        {"the sender's", {{u"B_REM_ALTA_SMS"_s, true}}, false, {}, 27, 30},
        {"the recipient's delivery e-mail", {{u"B_DES_ENTREGA_EMAIL"_s, true}}, false, {}, 28, 29},
        {"the shipment's recipient with several destinations", {{u"B_DES_ALTA_SMS"_s, true}}, true, {{u"I_ID"_s, 1}}, 28, 30},
        {"the current destination's", {}, true, {{u"I_ID"_s, 1}, {u"B_DES_INCI_EMAIL"_s, true}}, 28, 29},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both tables are opened anew for each case, so no notice is left over from the one
        // before.
        DataModules::openLocal(avisos, {c.avisos});
        DataModules::openLocal(p.dm.mantenimientos.tbEnvDestinos, {c.destino});
        // The flag is set directly in envio: the images depend on it and not on the twins having
        // been swapped in.
        p.envio.setDestinosMultiples(c.varios);
        p.pagina->ActualizaIconosAvisos();
        EXPECT_EQ(imagenes(), std::pair(c.remitente, c.destinatario));
        // The block's button is asked for by side, true for the sender and false for the
        // recipient, and must show the same image as the command.
        EXPECT_EQ(p.pagina->BotonAvisosBloque(true)->property("ImageIndex").toInt(), c.remitente);
        EXPECT_EQ(p.pagina->BotonAvisosBloque(false)->property("ImageIndex").toInt(), c.destinatario);
    }
    // Without a shipment no notice shows.
    p.dm.mantenimientos.tbEnvios.close();
    p.pagina->ActualizaIconosAvisos();
    EXPECT_EQ(imagenes(), std::pair(28, 30));
}

TEST(PaginaEnvio, EnterInTheRemarksGoesOnWithoutANewLine)
{
    EnvioSolo p;
    p.ventana.setContenido(&p.paginas);
    p.ventana.show();
    // A widget reports hasFocus only in the active window, so the test has to wait for activation
    // before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.ventana));
    p.muestra({{u"V_OBS"_s, u"Puerta"_s}});
    // Editing enables the panel that holds the remarks; a disabled widget would not take the
    // focus.
    p.pagina->ActivaEdicionEnvio(true);
    auto* obs = p.control<widgets::Memo>(u"mdbObs"_s);
    obs->setFocus();
    // Without this check the expectation after the key press would also pass for a memo that never
    // had the focus.
    ASSERT_TRUE(obs->hasFocus());
    QTest::keyClick(obs, Qt::Key_Return);
    EXPECT_FALSE(obs->hasFocus());
    EXPECT_EQ(obs->toPlainText(), u"Puerta"_s);
}

TEST(PaginaEnvio, TheAddressBlocksAndTheDataStandWhereTheyWereDesigned)
{
    EnvioSolo p;
    const BloquesEnvio& b = p.pagina->Bloques();
    const envios::PaginaDatosEnvio& datos = p.pagina->Datos();
    // Lists the widgets in the order in which the layout holds them, not by cell as posiciones
    // does. An unnamed widget appears as an empty string, so it is noticed.
    const auto widgets = [](const QLayout* layout) {
        QStringList out;
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* w = layout->itemAt(i)->widget())
                out.append(w->objectName());
        return out;
    };
    EXPECT_EQ(widgets(b.oriDest->layout()), (QStringList{u"pnEnvioOrigen"_s, u"pnEnvioDestino"_s}));
    EXPECT_EQ(widgets(b.destino->layout()), (QStringList{u"pbxDestino"_s, u"pnEnvioDestinoPos"_s, u"pnEnvioDestinoPosDestinos"_s}))
        << "the extra destination's block stands in for the destination's";
    // Each named control by row and column, an extra destination's twin in its main control's place.
    const struct {
        QWidget* panel;
        QStringList celdas;
    } paneles[] = {
        {b.origenPos,
         {
             u"0,1 bebdNomOri"_s,
             u"1,1 bebdDirOri"_s,
             u"2,1 cdbeNumOri"_s,
             u"3,1 bebdPobOri"_s,
             u"4,1 bebdCPOri"_s,
             u"5,1 cdbeTlfOri"_s,
             u"6,0 lbCodAgeOri"_s, u"6,1 bebdCodAgeOri"_s, u"6,2 edCodAgeOri"_s, u"6,4 bAvisosRem"_s,
         }},
        {b.destinoPos,
         {
             u"0,1 bebdNomDes"_s,
             u"1,1 bebdDirDes"_s,
             u"2,1 cdbeNumDes"_s,
             u"3,1 bebdPobDes"_s,
             u"4,1 bebdCPDes"_s,
             u"5,1 cdbeTlfDes"_s,
             u"6,0 lbCodAgeDes"_s, u"6,1 bebdCodAgeDes"_s, u"6,2 edCodAgeDes"_s, u"6,4 bAvisosDes"_s,
             u"7,0 lbEmails"_s, u"7,1 cdbeDirEmails"_s,
             u"8,0 lbPais"_s, u"8,1 bebdCodPais"_s, u"8,2 edCodPais"_s,
         }},
        {b.destinoDestinos,
         {
             u"0,1 bebdNomDesDestinos"_s,
             u"1,1 bebdDirDesDestinos"_s,
             u"2,1 cdbeNumDesDestinos"_s,
             u"3,1 bebdPobDesDestinos"_s,
             u"4,1 bebdCPDesDestinos"_s,
             u"5,1 cdbeTlfDesDestinos"_s,
             u"6,0 lbCodAgeDesDestinos"_s, u"6,1 bebdCodAgeDesDestinos"_s, u"6,2 edCodAgeDesDestinos"_s,
             u"8,0 lbPaisDestinos"_s, u"8,1 bebdCodPaisDestinos"_s, u"8,2 edCodPaisDestinos"_s,
         }},
        {datos.pnEnvioDatosPos(),
         {
             u"0,0 lbDoc"_s, u"0,1 cdbeDoc"_s, u"0,1 cdbeDocDestinos"_s, u"0,2 lbPaq"_s, u"0,3 cdbePaq"_s, u"0,3 cdbePaqDestinos"_s,
             u"0,4 lbBul"_s, u"0,5 cdbeBul"_s, u"0,5 cdbeBulDestinos"_s, u"0,6 lbPesoOri"_s, u"0,7 cedbPesoOri"_s,
             u"0,7 cedbPesoOriDestinos"_s,
             u"1,0 lbPesoVolpes"_s, u"1,1 cedbPesoVolpes"_s, u"1,2 lbAltoVolpes"_s, u"1,3 cedbAltoVolpes"_s, u"1,4 lbAnchoVolpes"_s,
             u"1,5 cedbAnchoVolpes"_s, u"1,6 lbLargoVolpes"_s, u"1,7 cedbLargoVolpes"_s,
             u"2,0 lbReembolso"_s, u"2,1 cedbReembolso"_s, u"2,1 cedbReembolsoDestinos"_s, u"2,2 lbValor"_s, u"2,3 cedbValor"_s,
             u"2,3 cedbValorDestinos"_s, u"2,4 lbAnticipo"_s, u"2,5 cedbAnticipo"_s, u"2,6 lbCobCli"_s, u"2,7 cedbCobCli"_s,
             u"2,7 cedbCobCliDestinos"_s,
             u"3,0 lbPorteDeb"_s, u"3,1 cedbPorteDeb"_s, u"3,1 cedbPorteDebDestinos"_s, u"3,2 lbBaseImp"_s, u"3,3 cedbBaseImp"_s,
             u"3,3 cedbBaseImpDestinos"_s, u"3,4 lbImpuesto"_s, u"3,5 cedbImpuesto"_s, u"3,5 cedbImpuestoDestinos"_s, u"3,6 lbeFecEntr"_s,
             u"3,7 cdbdeFecEntr"_s,
             u"4,0 lbRef"_s, u"4,1 cdbeRef"_s, u"4,1 cdbeRefDestinos"_s, u"4,2 lbAsociadoRet"_s, u"4,3 cdbeAsociadoRet"_s,
             u"4,4 lbFranjaHoraria"_s, u"4,4 lbFranjaHorariaDestinos"_s, u"4,5 icbdbFranjaHoraria"_s, u"4,5 icbdbFranjaHorariaDestinos"_s,
             u"6,0 lbObs"_s, u"6,1 mdbObs"_s, u"6,1 mdbObsDestinos"_s,
         }},
    };
    // The extra destination's list jumps from row 6 to row 8: the e-mails in row 7 have no twin,
    // and the country keeps row 8 so that it lines up with the main block when they are swapped.
    for (const auto& c : paneles) {
        SCOPED_TRACE(c.panel->objectName().toStdString());
        EXPECT_EQ(posiciones(c.panel->layout()), c.celdas);
    }
    // The flags in their two rows, each twin beside its main box, the agreed schedule's after them.
    QList<QStringList> filas;
    const QLayout* rejilla = datos.pnEnvioDatosPos()->layout();
    // The flags are two layouts deep: a layout in a grid cell holds one layout per row, and that
    // one holds the boxes. Any other nested layout in this grid would add rows to filas and fail
    // the comparison.
    for (int i = 0; i < rejilla->count(); ++i)
        if (const QLayout* marcas = rejilla->itemAt(i)->layout())
            for (int f = 0; f < marcas->count(); ++f)
                filas.append(widgets(marcas->itemAt(f)->layout()));
    // chbdbGestOri and chbdbPorteDebCli stand alone in these rows; the other boxes are followed
    // directly by their twins.
    EXPECT_EQ(filas, (QList<QStringList>{
                         {u"chbdbAcuse"_s, u"chbdbAcuseDestinos"_s, u"chbdbRetorno"_s, u"chbdbRetornoDestinos"_s, u"chbdbSabado"_s,
                          u"chbdbSabadoDestinos"_s, u"chbdbGestOri"_s, u"chbdbGestDes"_s, u"chbdbGestDesDestinos"_s},
                         {u"chbdbPorteDebCli"_s, u"chbdbPagoDUAImp"_s, u"chbdbPagoDUAImpDestinos"_s, u"chbdbPagoImpDes"_s,
                          u"chbdbPagoImpDesDestinos"_s, u"chbHorario"_s, u"chbHorarioDestinos"_s},
                     }));
}

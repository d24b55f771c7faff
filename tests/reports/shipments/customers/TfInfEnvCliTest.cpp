/*
 * Opens the customers' shipments report the way its menu actions do and checks its captions,
 * filter, query and listed rows against the demo server. A fixture sets up the session, the
 * profile rights and the window registry, then creates the window through its registered factory
 * with the mode given as text. The tests change controls, apply the filter and read back the
 * generated condition, the table and the message boxes. The order matters: the session and the
 * rights must be in place before the window is created, and the rows exist only after the filter
 * is applied.
 */
#include "reports/shipments/customers/TfInfEnvCli.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TextEdit.h"
#include "reports/RegistraInformes.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// The window as the main window's action opens it: the class and the "Modo" of its action row.
struct VentanaEnvCli {
    // The defaults give a branch login with the "LE" right; the other tests override the right or
    // the login kind.
    explicit VentanaEnvCli(const QString& modo, const QString& nomMenu, const QString& derecho = u"LE"_s, quint8 login = LoginKind::Branch)
        : s(QString(), true)
    {
        // Set before the factory runs below, so the window is built and shown under this login.
        SesionActiva.TipoLogin = login;
        // A department login passes both this check and the next one, so it carries customer 00001
        // as well as DEP1; a customer login gets the customer code alone.
        if (login != LoginKind::Branch)
            SesionActiva.CodCliente = u"00001"_s;
        if (login == LoginKind::Department)
            SesionActiva.CodDepartamento = u"DEP1"_s;
        // One profile row, joining the menu name to its right. The same name is given to the
        // window further down, so the two must match for the right to be found.
        DataModules::openLocal(s.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, nomMenu}, {u"V_TIPO"_s, derecho}}});
        // The forms keep this pointer in shared state while the table belongs to this fixture's
        // server member; the destructor has to clear it.
        TfFormBase::setTablaPerfiles(&s.d->client.tbPerfiles);
        const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(u"TfInfEnvCli"_s);
        EXPECT_TRUE(registro);
        w.reset(static_cast<TfInfEnvCli*>(registro->fabrica()));
        // The mode goes through the registry's own reader, which turns text such as "moInf" into a
        // value, and then its setter. A mode name the registry can't read fails here.
        const std::optional<std::any> valor = registro->propiedades.value(u"Modo"_s).lee(modo, {});
        EXPECT_TRUE(valor);
        registro->propiedades.value(u"Modo"_s).asigna(*w, *valor);
        w->setNomMenu(nomMenu);
        w->show();
        // Lets the events queued by showing the window run before a test looks at it.
        QCoreApplication::processEvents();
    }
    // The body runs before the members are destroyed, so the forms' shared pointer is dropped
    // while the table it points to still exists.
    ~VentanaEnvCli() { TfFormBase::setTablaPerfiles(nullptr); }
    // The listed notes of the report's own demo shipments (0541 to 0546); the final-client
    // traceability's customer shipments of today are listed too.
    QStringList albaranes() const
    {
        // Reads the table and not the grid, so rows hidden by a grid filter are still returned. It
        // moves the table's cursor to the end. A note such as 0000000541 is kept by its prefix and
        // shortened to 0541.
        QStringList out;
        dataset::MemTable& t = w->Tabla();
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"V_ALBARAN"_s).toString().startsWith(u"000000054"_s))
                out.append(t.value(u"V_ALBARAN"_s).toString().right(4));
        // Sorted, so the expected lists don't depend on the order the rows arrive in.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Finds the sheet by its object name. A hidden tab keeps its index in the tab widget, so a
    // hidden sheet can be told from a visible one.
    bool tabVisible(const char* hoja) const
    {
        QTabWidget& pc = w->pcFiltro();
        return pc.isTabVisible(pc.indexOf(pc.findChild<QWidget*>(QString::fromLatin1(hoja))));
    }

    // Members are destroyed in reverse order: the window goes first, while its server and
    // registrations still exist, and the session guard last, after the code that uses the session
    // is done.
    testsupport::SesionActivaGuard guard;
    core::Registrations registros = RegistraInformes();
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfEnvCli> w;
};

} // namespace

TEST(TfInfEnvCli, EachModeFromItsActionShowsItsCaptionTableConditionAndReport)
{
    // The expected rows show what each mode's condition removes: 0543 appears in the plain report
    // but not among the unvalidated ones, and only 0542 and 0545 have the carriage due that the
    // third mode asks for.
    const struct {
        const char* modo;
        const char* nomMenu;
        const char* caption;
        const char* tabla;
        const char* condicion;
        bool validarTodos;
        QStringList albaranes;
    } casos[] = {
        {"moInf", "bbtnInforme", "Informe de envíos de clientes", "INF_ENV_CLI", " and (E.B_CLIENTE = 1) and ", false,
         {u"0541"_s, u"0542"_s, u"0543"_s, u"0544"_s, u"0545"_s}},
        {"moInfValEnv", "bbtnValEnv", "Validación de envíos", "INF_VAL_ENV", " and (E.B_CLIENTE = 1) and (E.B_VALIDADO = 0) and ", true,
         {u"0541"_s, u"0542"_s, u"0544"_s, u"0545"_s}},
        {"moInfValPorDeb", "bbtnValPorDeb", "Validación de portes debidos", "INF_VAL_POR_DEB",
         " and (E.B_CLIENTE = 1) and (E.B_PORTE_DEB_CLI = 1 and E.F_PORTE_DEB = 0) and ", false, {u"0542"_s, u"0545"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        VentanaEnvCli v(QString::fromLatin1(c.modo), QString::fromLatin1(c.nomMenu));
        ASSERT_TRUE(v.s.loggedIn);
        EXPECT_EQ(v.w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(v.w->Tabla().logicalName(), QString::fromLatin1(c.tabla));
        EXPECT_EQ(v.w->rgBusqFecha().itemIndex(), 1) << "Tránsito";
        EXPECT_FALSE(v.tabVisible("tsDepartamento"));
        EXPECT_TRUE(v.tabVisible("tsRangoClientes"));
        // Visibility depends on the mode, while enabling also needs listed rows. That is why the
        // enabled state is checked once before the filter is applied and again after it.
        QAction* validar = v.w->barmngOtros().action(TfInfEnvCli::ValTodos.toString());
        EXPECT_EQ(validar->isVisible(), c.validarTodos);
        EXPECT_FALSE(validar->isEnabled()) << "nothing listed";
        MessageBoxRecorder cajas;
        v.w->bbtnAplicarFiltroClick();
        EXPECT_EQ(cajas.texts(), QStringList());
        // The expected text ends in " and ", so the mode's condition must be followed by another
        // clause; the next check says that the charge branch closes the query.
        EXPECT_TRUE(v.w->Consulta().contains(QString::fromUtf8(c.condicion))) << v.w->Consulta().toStdString();
        EXPECT_TRUE(v.w->Consulta().endsWith(u" and E.V_COD_AGE_CARGO = '000001'"_s));
        EXPECT_EQ(v.albaranes(), c.albaranes);
        // The printed range names its last day, while the query stops before the following one.
        // For 5 May the texts are 05/05 twice and the condition runs from 0505 to below 0506, so
        // times during the last day still count.
        EXPECT_EQ(v.w->TextosImpresion(), (QStringList{u"Fecha tránsito"_s, QDate::currentDate().toString(u"dd/MM/yy"_s),
                                                      QDate::currentDate().toString(u"dd/MM/yy"_s)}));
        EXPECT_TRUE(v.w->Consulta().startsWith(u" where E.D_FECHA >= '"_s + QDate::currentDate().toString(u"yyyyMMdd"_s) + u"' and E.D_FECHA < '"_s
                                               + QDate::currentDate().addDays(1).toString(u"yyyyMMdd"_s) + u"'"_s));
        EXPECT_EQ(validar->isEnabled(), c.validarTodos);
    }
}

TEST(TfInfEnvCli, ValidarTodosNeedsLEAndValidatesWhatTheGridShows)
{
    {
        // With "SL" the rows are listed, which shows that the action stays disabled for want of
        // the right and not for want of rows. The block closes this window before the next one
        // sets its own profile table.
        VentanaEnvCli solo(u"moInfValEnv"_s, u"bbtnValEnv"_s, u"SL"_s);
        solo.w->bbtnAplicarFiltroClick();
        EXPECT_FALSE(solo.albaranes().isEmpty());
        EXPECT_FALSE(solo.w->barmngOtros().action(TfInfEnvCli::ValTodos.toString())->isEnabled()) << "SL";
    }
    VentanaEnvCli v(u"moInfValEnv"_s, u"bbtnValEnv"_s);
    v.w->bbtnAplicarFiltroClick();
    ASSERT_EQ(v.albaranes(), (QStringList{u"0541"_s, u"0542"_s, u"0544"_s, u"0545"_s}));
    // The grid's own filter hides the shipments to the northern branch: those stay unvalidated.
    widgets::GridTableView& vista = *v.w->grdInfBase();
    // Of the four listed shipments this leaves 0542 and 0544 in the grid; the table itself still
    // holds the four.
    vista.setColumnFilter(vista.columnByField(u"V_COD_AGE_DES"_s), dataset::GridFilterCondition::Operator::Equal, u"000001"_s);
    QStringList mostrados = v.w->CodigosMostrados();
    // A code is 22 characters long and the note number starts after the first 12:
    // 0000010000010000000542 gives 0000000542. Other shipments of today are dropped, as in
    // albaranes().
    mostrados.removeIf([](const QString& codigo) { return !codigo.mid(12).startsWith(u"000000054"_s); });
    EXPECT_EQ(mostrados, (QStringList{u"0000010000010000000542"_s, u"0000010000010000000544"_s}));
    MessageBoxRecorder cajas;
    v.w->barmngOtros().action(TfInfEnvCli::ValTodos.toString())->trigger();
    EXPECT_EQ(cajas.texts(), QStringList()) << "no question, no message";
    // The two shown shipments no longer meet "B_VALIDADO = 0" and leave the list; the two hidden
    // by the grid filter remain.
    EXPECT_EQ(v.albaranes(), (QStringList{u"0541"_s, u"0545"_s}));
}

TEST(TfInfEnvCli, ACustomerHasNoCustomerRangeAndADepartmentKeepsItsOwn)
{
    {
        VentanaEnvCli v(u"moInfValEnv"_s, u"bbtnValEnviosCli"_s, u"LE"_s, LoginKind::Customer);
        EXPECT_FALSE(v.tabVisible("tsRangoClientes"));
        EXPECT_TRUE(v.tabVisible("tsDepartamento"));
        EXPECT_TRUE(v.w->Departamento().codigo()->isEnabled());
        // Typed into a range this login can't see. The query must take the customer from the
        // session, so 00002 may not appear in it.
        v.w->DesdeCli().codigo()->setText(u"00002"_s);
        v.w->bbtnAplicarFiltroClick();
        // The customer clause must stand right before the mode's condition, with no department
        // clause in between, since none was chosen.
        EXPECT_TRUE(v.w->Consulta().contains(u" and E.V_COD_CLI = '00001' and (E.B_CLIENTE = 1)"_s)) << v.w->Consulta().toStdString();
        EXPECT_FALSE(v.w->Consulta().contains(u"00002"_s));
    }
    // The customer's window has already been destroyed by the end of its block, so its destructor
    // can't clear the profile table this one sets.
    VentanaEnvCli v(u"moInfValEnv"_s, u"bbtnValEnviosCli"_s, u"LE"_s, LoginKind::Department);
    EXPECT_FALSE(v.tabVisible("tsRangoClientes"));
    // The code comes from the session and its description from the demo data. Both the field and
    // its label are disabled, so the user can't switch to another department.
    EXPECT_EQ(v.w->Departamento().codigo()->text(), u"DEP1"_s);
    EXPECT_EQ(v.w->Departamento().descripcion()->text(), u"Departamento de demostración"_s);
    EXPECT_FALSE(v.w->Departamento().codigo()->isEnabled());
    EXPECT_FALSE(v.w->lbDepartamento().isEnabled());
    v.w->bbtnAplicarFiltroClick();
    EXPECT_TRUE(v.w->Consulta().contains(u" and E.V_COD_CLI = '00001' and E.V_COD_CLI_DEP = 'DEP1' and (E.B_CLIENTE = 1)"_s))
        << v.w->Consulta().toStdString();
}

TEST(TfInfEnvCli, AFailedCheckShowsItsMessagesAndKeepsTheRows)
{
    VentanaEnvCli v(u"moInf"_s, u"bbtnInforme"_s);
    // A successful run first, to have rows and print texts that the failed run could wrongly
    // replace.
    v.w->bbtnAplicarFiltroClick();
    const QStringList filas = v.albaranes();
    const QStringList textos = v.w->TextosImpresion();
    ASSERT_FALSE(filas.isEmpty());
    // The type list follows the "Con incidencias" boxes.
    v.w->chbConInciRes().setChecked(false);
    // One of the two "Con incidencias" boxes is enough to keep the list enabled; it is disabled
    // only once both are off.
    EXPECT_TRUE(v.w->Inci().lista->isEnabled());
    v.w->chbConInciSinRes().setChecked(false);
    EXPECT_FALSE(v.w->Inci().lista->isEnabled());
    // Turned on again so that the failed run reports only the service types and the transits
    // cleared next.
    v.w->chbConInciSinRes().setChecked(true);
    for (QCheckBox* c : {&v.w->chbPuente(), &v.w->chbRecogida(), &v.w->chbInterciudad()})
        c->setChecked(false);
    for (int k = 0; k < v.w->TipoServ().lista->itemCount(); ++k)
        v.w->TipoServ().lista->setItemChecked(k, false);
    // Moves the search to the delivery date before the failing run. If that run rebuilt the print
    // texts, the first would change from "Fecha tránsito" and the comparison below would notice.
    v.w->rgBusqFecha().setItemIndex(2);
    MessageBoxRecorder cajas;
    v.w->bbtnAplicarFiltroClick();
    // Both messages come from one run, so the first failed check doesn't hide the second.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos un tipo de servicio"_s, u"Debe indicar al menos un tránsito"_s}));
    EXPECT_EQ(v.albaranes(), filas);
    EXPECT_EQ(v.w->TextosImpresion(), textos);
    // Only "Con incidencias sin resolver", by delivery date: the one delivered today has no incident.
    v.w->chbPuente().setChecked(true);
    v.w->TipoServ().todos->setChecked(true);
    v.w->chbSinInci().setChecked(false);
    cajas.clear();
    v.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList());
    // An empty list here is a real result: no message was shown, and the print texts now name the
    // delivery date, so the query did run.
    EXPECT_EQ(v.albaranes(), QStringList());
    EXPECT_EQ(v.w->TextosImpresion().value(0), u"Fecha entrega"_s);
}

TEST(TfInfEnvCli, EveryCaptionAndKeyHelpIsTheSystemsOwn)
{
    VentanaEnvCli v(u"moInfValEnv"_s, u"bbtnValEnv"_s);
    QStringList pestanas;
    // Goes through hidden tabs too: the department's is in the list although this branch login
    // doesn't see it.
    for (int i = 0; i < v.w->pcFiltro().count(); ++i)
        pestanas.append(v.w->pcFiltro().tabText(i));
    EXPECT_EQ(pestanas, (QStringList{u"Rango de &clientes"_s, u"De&partamento"_s, u"&Origen"_s, u"Desti&no"_s, u"&Último estado"_s,
                                     u"&Incidencias"_s, u"Tipo &servicio"_s, u"Otr&as"_s, u"&Campos personalizados"_s}));
    // Boxes are looked up by object name, so renaming a control breaks the test even if its
    // caption stays. The loop also requires each of them to start checked, which makes the initial
    // filter exclude nothing through these boxes.
    const struct {
        const char* nombre;
        const char* texto;
    } cajas[] = {
        {"chbSinInci", "Sin incidencias"}, {"chbConInciRes", "Con incidencias resueltas"},
        {"chbConInciSinRes", "Con incidencias sin resolver"}, {"chbPuente", "Puente"}, {"chbRecogida", "Recogida"},
        {"chbInterciudad", "Interciudad"}, {"chbAgeOri", "Todas"}, {"chbAgeDes", "Todas"}, {"chbEstadoUlt", "Todos"},
        {"chbTipoServ", "Todos"}, {"chbInci", "Todas"},
    };
    for (const auto& c : cajas) {
        const QCheckBox* caja = v.w->findChild<QCheckBox*>(QString::fromLatin1(c.nombre));
        ASSERT_TRUE(caja) << c.nombre;
        EXPECT_EQ(caja->text(), QString::fromUtf8(c.texto));
        EXPECT_TRUE(caja->isChecked()) << c.nombre;
    }
    QStringList trazas;
    for (int i = 0; i < v.w->cbbTrazabilidad().count(); ++i)
        trazas.append(v.w->cbbTrazabilidad().itemText(i));
    EXPECT_EQ(trazas, (QStringList{u"Todos"_s, u"Sí"_s, u"No"_s}));
    EXPECT_EQ(v.w->barmngOtros().action(TfInfEnvCli::ValTodos.toString())->text(), u"Validar todos"_s);
    EXPECT_EQ(v.w->barmngOtros().action(TfInfEnvCli::IrEnvio.toString())->text(), u"Ir a envío"_s);
    // The help depends on the control that has the focus. The two code fields differ only in what
    // F3 searches for.
    EXPECT_EQ(v.w->AyudaTeclado(v.w->DesdeCli().codigo()),
              u"[F9] Ir a envío asociado, [F3] Buscar cliente, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(v.w->AyudaTeclado(v.w->Departamento().codigo()),
              u"[F9] Ir a envío asociado, [F3] Buscar departamento, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    // A check list offers no F5 and no Intro or arrow movement, unlike the single check box below,
    // which has both besides the space bar.
    EXPECT_EQ(v.w->AyudaTeclado(v.w->AgeOri().lista), u"[F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s);
    EXPECT_EQ(v.w->AyudaTeclado(&v.w->chbPuente()),
              u"[F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

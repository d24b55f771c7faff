// Every caption, hint, title and key help the two traceability windows show, by component name,
// as the system writes them.
#include "reports/traceability/finalclient/TfInfTrazEnvCli.h"
#include "reports/traceability/readings/TfInfTrazabilidad.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Says which text of a component a table row checks. One component can have several rows:
// rgLecturaOrigen is looked up under Texto for its title, under Opciones for its items and under
// Ayuda for its key help.
enum class Que { Texto, Pestana, Opciones, Ayuda };

// The text of the named component: a button's or label's caption, a group's title, a page's tab,
// the items of a combo or radio group joined by "|", or the key help the form gives it.
QString textoDe(const TfFormBase& f, const char* nombre, Que que)
{
    // findChild searches the whole tree below the form by object name, so components on tab pages
    // that are not in front are found too. An unknown name yields a marker text instead of a null
    // pointer: the row fails with a readable difference and the rows after it still run.
    auto* w = f.findChild<QWidget*>(QString::fromLatin1(nombre));
    if (!w)
        return u"(no component)"_s;
    switch (que) {
    case Que::Texto:
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        return u"(no text)"_s;
    case Que::Pestana:
        // A page's direct parent is the stacked widget inside the QTabWidget, so the search climbs
        // until a cast succeeds. The name must be that of the page itself: for a control deeper in
        // a page indexOf gives -1 and tabText(-1) an empty string. The text keeps its mnemonic
        // mark, as in "Desti&no".
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p))
                return tabs->tabText(tabs->indexOf(w));
        return u"(no tab)"_s;
    case Que::Opciones: {
        QStringList items;
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
        if (auto* g = qobject_cast<widgets::RadioGroup*>(w))
            for (int i = 0; i < g->itemCount(); ++i)
                items << g->button(i)->text();
        return items.join(u'|');
    }
    case Que::Ayuda:
        return f.AyudaTeclado(w);
    }
    return {};
}

// One expected text. The row holds bare pointers and owns nothing, so a help text passed with
// c_str() needs its std::string to outlive the table; the tests keep those strings as locals
// declared before it. esperado is UTF-8, because it is compared with toStdString().
struct Texto {
    const char* nombre;
    Que que;
    const char* esperado;
};

// Opens a report window in a fixed order: first the menu's row in tbPerfiles, then the window, its
// menu name and show(). The caller owns the window. Both tests declare it after the server, so it
// is destroyed while the server object still exists.
template <class Ventana>
std::unique_ptr<Ventana> abre(testsupport::OnDemoServer& o, const char* menu)
{
    dataset::MemTable& perfiles = o.d->client.tbPerfiles;
    DataModules::openLocal(perfiles);
    perfiles.insertRows({{{u"V_NOM_MENU"_s, QString::fromLatin1(menu)}, {u"V_TIPO"_s, u"LE"_s}}}, true);
    std::unique_ptr<Ventana> f(TfFormBase::Nuevo<Ventana>());
    f->setNomMenu(QString::fromLatin1(menu));
    f->show();
    // EXPECT and not ASSERT: a fatal assertion is a bare return, which does not compile in a
    // function that returns a value. A window not exposed in time is reported and still handed
    // back.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    return f;
}

// Captions come in the order the view gives its columns, hidden ones left out, so a column moved,
// hidden or shown changes the result just as a reworded caption does.
QStringList columnas(widgets::GridTableView& vista)
{
    QStringList out;
    for (const widgets::GridColumn* c : vista.columns())
        if (c->isVisible())
            out << c->caption();
    return out;
}

// Ends in a comma and a space because another piece follows it; kSiguiente closes a text and has
// no trailing separator.
const char* const kF9 = "[F9] Ir a envío asociado, ";
const char* const kSiguiente = "[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior";

// Returns a string of its own, so the argument may be the c_str() of a temporary: that lives to
// the end of the calling expression, after the copy is made.
std::string conF9(const char* resto)
{
    return std::string(kF9) + resto;
}

} // namespace

TEST(TextosTraz, TheTraceabilityReportsCaptionsHintsAndKeyHelp)
{
    // Declared before the server and the window, so it is destroyed after both, and it is in place
    // before the session's user type is changed.
    testsupport::SesionActivaGuard guarda;
    testsupport::OnDemoServer o(QString(), true);
    SesionActiva.TipoUsuario = u"1"_s;
    const auto f = abre<TfInfTrazabilidad>(o, "bbtnInfTrazabilidad");
    EXPECT_EQ(f->windowTitle(), u"Informe de trazabilidad"_s);
    const std::string marcar = conF9((std::string("[Espacio] Marcar/Desmarcar, ") + kSiguiente).c_str());
    // The lists' help does not take the shared ending: it has [Esc] but neither [F5] nor the keys
    // for the next and previous control.
    const std::string lista = conF9("[Espacio] Marcar/Desmarcar, [Esc] Cerrar");
    const std::string edit = conF9(kSiguiente);
    const std::string fecha = conF9((std::string("[F3] Buscar fecha, ") + kSiguiente).c_str());
    // teDesdeHora and teHastaHora are the rows whose help lacks the [F9] part, so they take
    // kSiguiente directly. Spaces at the ends, as in " Agencias ", are part of the expected title.
    const Texto textos[] = {
        {"cbbFechas", Que::Opciones, "Documentación|Tránsito|Entrega|Lectura Origen|Lectura Otras|Lectura Destino"},
        {"tsAgeCar", Que::Pestana, "&Cargo"},
        {"tsAgeOri", Que::Pestana, "&Origen"},
        {"tsAgeDes", Que::Pestana, "Desti&no"},
        {"tsOtrasAge", Que::Pestana, "Otras &agencias"},
        {"tsEstadoUlt", Que::Pestana, "Últ. &estado"},
        {"tsTipoServ", Que::Pestana, "Tipo &servicios"},
        {"chbAgeCar", Que::Texto, "Todas"},
        {"chbCli", Que::Texto, "Todos"},
        {"chbAgeOri", Que::Texto, "Todas"},
        {"chbPunLectOri", Que::Texto, "Todos"},
        {"chbAgeDes", Que::Texto, "Todas"},
        {"chbPunLectDes", Que::Texto, "Todos"},
        {"chbOtras", Que::Texto, "Todas"},
        {"chbPunLectOtras", Que::Texto, "Todos"},
        {"chbEstadoUlt", Que::Texto, "Todos"},
        {"chbTipoServ", Que::Texto, "Todos"},
        {"gbAgeOri", Que::Texto, " Agencias "},
        {"gbPunLectOri", Que::Texto, " Elija los puntos de lectura a consultar "},
        {"gbAgeOtras", Que::Texto, " Agencias "},
        {"gbPunLectOtras", Que::Texto, " Elija los puntos de lectura a consultar "},
        {"lbFilAvAgeOtras", Que::Texto, "Filtro avanzado"},
        {"lbFilPunLecOri", Que::Texto, "Filtro avanzado"},
        {"lbFilAvPunLecDes", Que::Texto, "Filtro avanzado"},
        {"lbFilAvPunLecOtras", Que::Texto, "Filtro avanzado"},
        {"rgLecturaOrigen", Que::Texto, " Lectura "},
        {"rgLecturaOrigen", Que::Opciones, "Sí|No|Todos"},
        {"rgBultosOrigen", Que::Texto, " Bultos "},
        {"rgBultosOrigen", Que::Opciones, "Parciales|Todos"},
        {"rgLecturaDestino", Que::Opciones, "Sí|No|Todos"},
        {"rgBultosDes", Que::Opciones, "Parciales|Todos"},
        {"rgLecturaOtras", Que::Texto, " Con lectura en otras a."},
        {"rgLecturaOtras", Que::Opciones, "Sí|No|Todos"},
        // Key help.
        {"cbbFechas", Que::Ayuda, edit.c_str()},
        {"cdeDesde", Que::Ayuda, fecha.c_str()},
        {"teDesdeHora", Que::Ayuda, kSiguiente},
        {"teHastaHora", Que::Ayuda, kSiguiente},
        {"chbAgeCar", Que::Ayuda, marcar.c_str()},
        {"chbCli", Que::Ayuda, marcar.c_str()},
        {"chbPunLectOtras", Que::Ayuda, marcar.c_str()},
        {"rgLecturaOrigen", Que::Ayuda, marcar.c_str()},
        {"rgBultosDes", Que::Ayuda, marcar.c_str()},
        {"rgLecturaOtras", Que::Ayuda, marcar.c_str()},
        {"chlbAgeCar", Que::Ayuda, lista.c_str()},
        {"chlbPunLectOri", Que::Ayuda, lista.c_str()},
        {"chlbOtras", Que::Ayuda, lista.c_str()},
        {"chlbEstadoUlt", Que::Ayuda, lista.c_str()},
        {"chlbTipoServ", Que::Ayuda, lista.c_str()},
        {"edCliDesde", Que::Ayuda, edit.c_str()},
        {"edFilAvAgeOri", Que::Ayuda, edit.c_str()},
        {"edFilAvPunLecDes", Que::Ayuda, edit.c_str()},
        {"edFilAvPunLecOtras", Que::Ayuda, edit.c_str()},
    };
    // The checks are not fatal, so one run reports each text that differs, and the trace adds the
    // component's name, which the compared strings do not show.
    for (const Texto& t : textos) {
        SCOPED_TRACE(t.nombre);
        EXPECT_EQ(textoDe(*f, t.nombre, t.que).toStdString(), t.esperado);
    }
    // The help icon beside each advanced filter: help 124, the wildcards.
    for (const char* icono : {"imFilAvAgeOri", "imInfPunLecOri", "imFilAvAgeDes", "imFilAvPunLecDes", "imFilAgeOtras", "imFilAvPunLecOtras"}) {
        SCOPED_TRACE(icono);
        auto* im = f->findChild<QLabel*>(QString::fromLatin1(icono));
        // Fatal, because the next line dereferences the pointer. A label without the Tag property
        // would read as 0 there and fail against 124.
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(im->property("Tag").toInt(), 124);
    }
    EXPECT_EQ(columnas(*f->grdInfBase()),
              (QStringList{u"Agencia Cargo"_s, u"Agencia Origen"_s, u"Albarán"_s, u"Agencia Destino"_s, u"Estado"_s, u"Fecha Documentación"_s,
                           u"Fecha Tránsito"_s, u"Fecha Entrega"_s, u"Tipo servicio"_s, u"F. Lect. Origen"_s, u"F. Lect. Otras"_s,
                           u"F. Lect. Destino"_s, u"Referencia"_s, u"Cliente"_s, u"Nombre cliente"_s, u"Cód. departamento"_s,
                           u"Nombre departamento"_s, u"Remitente"_s, u"Destinatario"_s, u"Población Destino."_s, u"Cód. Postal Destino"_s,
                           u"Total bultos"_s, u"Bultos leídos"_s, u"Bultos no leídos"_s}));
}

TEST(TextosTraz, TheFinalClientReportsCaptionsHintsAndKeyHelp)
{
    testsupport::SesionActivaGuard guarda;
    testsupport::OnDemoServer o(QString(), true);
    SesionActiva.TipoUsuario = u"1"_s;
    const auto f = abre<TfInfTrazEnvCli>(o, "bbtnInfTrazEnvCli");
    EXPECT_EQ(f->windowTitle(), u"Informe de trazabilidad de envíos de cliente final"_s);
    const std::string marcar = conF9((std::string("[Espacio] Marcar/Desmarcar, ") + kSiguiente).c_str());
    const std::string edit = conF9(kSiguiente);
    const std::string fecha = conF9((std::string("[F3] Buscar fecha, ") + kSiguiente).c_str());
    const std::string lista = conF9("[Espacio] Marcar/Desmarcar, [Esc] Cerrar");
    const std::string cliente = conF9((std::string("[F3] Buscar cliente, ") + kSiguiente).c_str());
    const std::string punto = conF9((std::string("[F3] Buscar pto. de lectura, ") + kSiguiente).c_str());
    const std::string lectura = conF9((std::string("[Intro] Realizar lectura, ") + kSiguiente).c_str());
    const Texto textos[] = {
        {"cbbFechas", Que::Opciones, "Documentación|Tránsito|Entrega"},
        {"tsFechas", Que::Pestana, "Fechas"},
        {"tsClientes", Que::Pestana, "&Clientes"},
        {"tsOtros", Que::Pestana, "O&tros"},
        {"tsLecturas", Que::Pestana, "Lecturas"},
        {"chbAgeOri", Que::Texto, "Todas"},
        {"chbAgeDes", Que::Texto, "Todas"},
        {"chbEstadoUlt", Que::Texto, "Todos"},
        {"chbTipoServ", Que::Texto, "Todos"},
        {"rgLecturas", Que::Texto, " Lecturas "},
        {"rgLecturas", Que::Opciones, "Con lect. pendientes|Sin lect. pendientes|Todos"},
        {"rgValidados", Que::Texto, " Validados "},
        {"rgValidados", Que::Opciones, "Validados|No validados|Todos"},
        {"chbMensaje", Que::Texto, "Mostrar mensajes de error"},
        {"chbValidarEnvio", Que::Texto, "Validar envío si se leen todos sus bultos"},
        // Key help: every control's starts with "[F9] Ir a envío asociado".
        {"cbbFechas", Que::Ayuda, edit.c_str()},
        {"edCodCliDesde", Que::Ayuda, edit.c_str()},
        {"edCodPuntoLect", Que::Ayuda, edit.c_str()},
        {"cdeHasta", Que::Ayuda, fecha.c_str()},
        {"chbAgeOri", Que::Ayuda, marcar.c_str()},
        {"rgValidados", Que::Ayuda, marcar.c_str()},
        {"chbValidarEnvio", Que::Ayuda, marcar.c_str()},
        {"chlbTipoServ", Que::Ayuda, lista.c_str()},
        {"beCodCliHasta", Que::Ayuda, cliente.c_str()},
        {"beCodPuntoLect", Que::Ayuda, punto.c_str()},
        {"meEnvio", Que::Ayuda, lectura.c_str()},
    };
    for (const Texto& t : textos) {
        SCOPED_TRACE(t.nombre);
        EXPECT_EQ(textoDe(*f, t.nombre, t.que).toStdString(), t.esperado);
    }
    auto* pestanas = f->findChild<QWidget*>(u"tsAgeOri"_s);
    ASSERT_NE(pestanas, nullptr);
    QStringList rango;
    // Climbs from the page tsAgeOri to the nearest tab widget and stops there. The window has more
    // than one: Fechas and Lecturas are tabs in the table above but not in this set of six. With
    // no tab widget found the list stays empty and the comparison fails.
    for (QWidget* p = pestanas->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            for (int i = 0; i < tabs->count(); ++i)
                rango << tabs->tabText(i);
            break;
        }
    EXPECT_EQ(rango, (QStringList{u"&Origen"_s, u"Desti&no"_s, u"&Estado"_s, u"&Servicio"_s, u"&Clientes"_s, u"O&tros"_s}));
    for (const char* descripcion : {"edCodCliDesde", "edCodCliHasta"})
        EXPECT_EQ(f->findChild<QLineEdit*>(QString::fromLatin1(descripcion))->text(), u"Todos los clientes"_s) << descripcion;
    // The comparison is case-sensitive, and this grid spells some captions differently from the
    // other report: "Fecha entrega" and "Tipo Servicio" here, "Fecha Entrega" and "Tipo servicio"
    // there.
    EXPECT_EQ(columnas(*f->grdInfBase()),
              (QStringList{u"Agencia Cargo"_s, u"Agencia Origen"_s, u"Albarán"_s, u"Agencia Destino"_s, u"Estado"_s, u"Tipo Servicio"_s,
                           u"Fecha Documentación"_s, u"Fecha Tránsito"_s, u"Fecha entrega"_s, u"Código Cliente"_s, u"Nombre Cliente"_s,
                           u"Departamento Cliente"_s, u"Bultos"_s, u"Lecturas"_s, u"Pendientes"_s}));
}

// The receipts window: its range rules, its right, its folder chooser and a download by its
// buttons on the demo server, each refusal told in its own words with nothing written.
#include "invoicing/reports/TfDescComprobantes.h"

#include "data/ManejaTeclado.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfProcesando.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/core/DateTime.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/SincFactuEnDemo.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using testsupport::Entrada;

namespace {

QDate diaVentana(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy);
}

// A chooser that answers a folder without a dialog, noting where it was asked to start.
class ElectorPrueba final : public ElectorDirectorio {
public:
    // The list stays the caller's and only a reference is kept, so the chooser must not be asked
    // again once that list is gone.
    explicit ElectorPrueba(QString respuesta, QStringList& inicios) : m_respuesta(std::move(respuesta)), m_inicios(inicios) {}
    // An empty answer stands for a dialog the user cancelled.
    QString Elige(QWidget*, const QString& inicio) override
    {
        m_inicios.append(inicio);
        return m_respuesta;
    }

private:
    const QString m_respuesta;
    QStringList& m_inicios;
};

// The window on the demo server as the session's kind, its profile giving the window that right.
struct VentanaDescargaEnDemo {
    VentanaDescargaEnDemo(Entrada entrada, const QString& derecho) : demo(entrada)
    {
        SesionActiva.ClaveCliente = u"demo"_s;
        SesionActiva.ClaveDepartamento = u"demo"_s;
        SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
        remoting::ServerLocator locator;
        locator.host = demo.server->binUrl();
        demo.d->client.canalHTTP->setServerLocators({locator});
        demo.d->client.canalHTTP->setCurrentLocatorIndex(0);
        // The profile is a table in memory with a single row. Its V_NOM_MENU must equal the name
        // given to the window by setNomMenu below, or the window would not find its right.
        perfiles.setFields(dataset::FieldDefParser::parse(u"V_NOM_MENU t50; V_TIPO t2"_s));
        perfiles.setFetchEnabled(false);
        perfiles.setLogChanges(false);
        perfiles.open();
        perfiles.append();
        perfiles.setValue(u"V_NOM_MENU"_s, u"bbtnDescComprobantes"_s);
        perfiles.setValue(u"V_TIPO"_s, derecho);
        perfiles.post();
        // The table is shared by all the forms through a static pointer, so it is set before the
        // window is made.
        TfFormBase::setTablaPerfiles(&perfiles);
        carpeta = QDir(demo.dir.path()).filePath(u"recibos"_s);
        // Created beforehand, because the window refuses a folder that does not exist.
        QDir().mkpath(carpeta);
        ventana.reset(TfFormBase::Nuevo<TfDescComprobantes>());
        ventana->setNomMenu(u"bbtnDescComprobantes"_s);
        ventana->setCaptionMenu(u"Descarga de comprobantes"_s);
        ventana->show();
        // The focus checks need a window that is really on screen. EXPECT is used since ASSERT
        // returns from its function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    }
    ~VentanaDescargaEnDemo()
    {
        // The window goes first, while the profile table it was given still exists. The static
        // pointer is then cleared, as it would otherwise outlive perfiles, a member of this
        // struct.
        ventana.reset();
        TfFormBase::setTablaPerfiles(nullptr);
    }

    // A nullopt leaves its box empty, which is how the cases without a date are made.
    void fechas(const std::optional<QDate>& desde, const std::optional<QDate>& hasta)
    {
        const auto dia = [](const std::optional<QDate>& d) {
            return d ? std::optional<core::DateTime>(core::DateTime::fromDate(*d)) : std::nullopt;
        };
        ventana->cdeDesde()->setDate(dia(desde));
        ventana->cdeHasta()->setDate(dia(hasta));
    }
    // The calls of the receipts' methods the server was asked.
    int descargas() const
    {
        int n = 0;
        // The prefix matches both DescargaComprobantes and DescargaComprobantesPorPartes, so
        // building a ZIP and fetching a piece both count.
        for (const auto& e : demo.server->callLog())
            n += e.method.startsWith(u"DescargaComprobantes"_s) ? 1 : 0;
        return n;
    }
    QStringList ficheros() const { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden); }

    testsupport::SesionActivaGuard sesion;
    testsupport::SincFactuEnDemo demo;
    ManejaTeclado teclado;
    dataset::MemTable perfiles;
    QString carpeta;
    std::unique_ptr<TfDescComprobantes> ventana;
};

} // namespace

TEST(TfDescComprobantes, TheRangeTakesBothDaysInOrderAndAtMostTenCountingBoth)
{
    // Fixed dates will do, as the rule compares the two days with each other and not with today.
    // From 1 December, nine days more is the 10th, ten days counting both. Ten more is the 11th,
    // the eleventh day, and is refused. An empty message means the range is accepted.
    const QDate primero(2026, 12, 1);
    const struct {
        std::optional<QDate> desde, hasta;
        QString mensaje;
    } casos[] = {
        {primero, primero.addDays(9), {}},
        {primero, primero, {}},
        {primero, primero.addDays(10), u"La diferencia entre fechas debe ser como máximo de 10 días"_s},
        {primero.addDays(1), primero, u"La fecha inicio no puede ser mayor a la fecha fin"_s},
        {std::nullopt, primero, u"Debe indicar un rango de fechas"_s},
        {primero, std::nullopt, u"Debe indicar un rango de fechas"_s},
        {std::nullopt, std::nullopt, u"Debe indicar un rango de fechas"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.desde ? c.desde->toString(Qt::ISODate) : u"-"_s).toStdString() + " "
                     + (c.hasta ? c.hasta->toString(Qt::ISODate) : u"-"_s).toStdString());
        EXPECT_EQ(TfDescComprobantes::CompruebaRango(c.desde, c.hasta), c.mensaje);
    }
}

TEST(TfDescComprobantes, DescargarWritesTheZipIntoTheChosenFolderAndSaysItFinished)
{
    VentanaDescargaEnDemo v(Entrada::Cliente, u"LE"_s);
    ASSERT_TRUE(v.demo.conectado);
    TfDescComprobantes& f = *v.ventana;
    EXPECT_EQ(f.windowTitle(), u"Descarga de comprobantes"_s);
    EXPECT_GE(f.minimumWidth(), 534);
    // Today in both boxes, the folder's box focused.
    EXPECT_EQ(f.cdeDesde()->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.cdeHasta()->date()->date(), QDate::currentDate());
    EXPECT_EQ(QApplication::focusWidget(), f.beDirectorio());
    EXPECT_EQ(f.AyudaTeclado(f.cdeDesde()), u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCancela()), u"[Intro, Esc] Cancelar"_s);
    EXPECT_TRUE(f.bDescarga()->isEnabled());

    QStringList inicios;
    // A known folder is typed first, to show that the chooser starts from what the box holds.
    f.beDirectorio()->setText(u"/tmp"_s);
    // The window takes ownership of the chooser, so the button opens no dialog that would wait for
    // a user.
    f.setElectorDirectorio(std::make_unique<ElectorPrueba>(v.carpeta, inicios));
    f.beDirectorio()->clickButton();
    EXPECT_EQ(inicios, QStringList{u"/tmp"_s});
    EXPECT_EQ(f.beDirectorio()->text(), v.carpeta);

    v.fechas(diaVentana(-10), diaVentana(-1));
    MessageBoxRecorder cajas;
    // The press returns only when the download is over, so the box, the closed progress window and
    // the file can be checked straight away.
    ASSERT_TRUE(f.comandos().pulsa(u"bDescarga"_s));
    EXPECT_EQ(cajas.texts(), QStringList{u"Proceso finalizado"_s});
    EXPECT_EQ(fProcesando, nullptr) << "the progress window closed";
    ASSERT_EQ(v.ficheros().size(), 1);
    EXPECT_EQ(QDir(v.carpeta).filePath(v.ficheros().constFirst()), f.UltimoFichero());
    EXPECT_EQ(QProcess::execute(u"unzip"_s, {u"-tqq"_s, f.UltimoFichero()}), 0);

    // A cancelled chooser leaves the box as it was.
    f.setElectorDirectorio(std::make_unique<ElectorPrueba>(QString(), inicios));
    f.beDirectorio()->clickButton();
    EXPECT_EQ(f.beDirectorio()->text(), v.carpeta);
}

TEST(TfDescComprobantes, ARefusedInputIsToldAndAsksTheServerNothing)
{
    VentanaDescargaEnDemo v(Entrada::Cliente, u"LE"_s);
    ASSERT_TRUE(v.demo.conectado);
    TfDescComprobantes& f = *v.ventana;
    // foco is the box the refusal must leave focused. A nullptr means the focus is not checked for
    // that case.
    const struct {
        const char* nombre;
        std::optional<QDate> desde, hasta;
        QString directorio;
        QString mensaje;
        QWidget* foco;
    } casos[] = {
        {"eleven days", diaVentana(-10), diaVentana(0), v.carpeta, u"La diferencia entre fechas debe ser como máximo de 10 días"_s, nullptr},
        {"Desde after Hasta", diaVentana(-1), diaVentana(-2), v.carpeta, u"La fecha inicio no puede ser mayor a la fecha fin"_s, nullptr},
        {"Desde empty", std::nullopt, diaVentana(-1), v.carpeta, u"Debe indicar un rango de fechas"_s, f.cdeDesde()},
        {"Hasta empty", diaVentana(-1), std::nullopt, v.carpeta, u"Debe indicar un rango de fechas"_s, f.cdeHasta()},
        {"no such folder", diaVentana(-1), diaVentana(-1), v.carpeta + u"/no"_s, u"El directorio indicado no existe"_s, nullptr},
        {"no folder", diaVentana(-1), diaVentana(-1), QString(), u"El directorio indicado no existe"_s, nullptr},
    };
    // From here the log holds only what the refused presses may cause, which descargas() must find
    // to be nothing.
    v.demo.server->clearCallLog();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        v.fechas(c.desde, c.hasta);
        f.beDirectorio()->setText(c.directorio);
        // The focus is put on the folder's box before each press, so finding it on a date box
        // afterwards can only come from the refusal.
        f.beDirectorio()->setFocus();
        MessageBoxRecorder cajas;
        ASSERT_TRUE(f.comandos().pulsa(u"bDescarga"_s));
        EXPECT_EQ(cajas.texts(), QStringList{c.mensaje});
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().constFirst().title, u"Información"_s);
        if (c.foco) {
            // A date box may be a compound widget whose focus really sits on an inner one. The
            // comparison then has to use its focusTarget() and not the box itself.
            auto* editor = dynamic_cast<widgets::Editor*>(c.foco);
            EXPECT_EQ(f.focusWidget(), editor ? editor->focusTarget() : c.foco);
        }
    }
    EXPECT_EQ(v.descargas(), 0);
    EXPECT_TRUE(v.ficheros().isEmpty());
}

TEST(TfDescComprobantes, DescargarNeedsTheProfilesLE)
{
    for (const QString& derecho : {u"SL"_s, u"SA"_s}) {
        SCOPED_TRACE(derecho.toStdString());
        VentanaDescargaEnDemo v(Entrada::Cliente, derecho);
        EXPECT_FALSE(v.ventana->bDescarga()->isEnabled());
        // The command is tried as well as the button, so that running it by name cannot get past
        // the missing right.
        EXPECT_FALSE(v.ventana->comandos().pulsa(u"bDescarga"_s));
        EXPECT_TRUE(v.ventana->bCancela()->isEnabled());
    }
}

TEST(TfDescComprobantes, TheProgressWindowFollowsTheWorkerInItsOwnWords)
{
    VentanaDescargaEnDemo v(Entrada::Cliente, u"LE"_s);
    ASSERT_TRUE(v.demo.conectado);
    TfDescComprobantes& f = *v.ventana;
    f.beDirectorio()->setText(v.carpeta);
    v.fechas(diaVentana(-1), diaVentana(-1));
    // Every call of the worker (its login, the ZIP, its one piece) outlasts a look at its progress.
    v.demo.server->control(u"delay 3500 all"_s);
    QStringList vistos;
    QTimer muestreo;
    // The timer fires on this thread while the press below waits for the worker, so samples arrive
    // only because that wait keeps handling events.
    QObject::connect(&muestreo, &QTimer::timeout, &muestreo, [&vistos] {
        if (!fProcesando)
            return;
        const QString visto = QStringList{fProcesando->lbTitulo->text(), fProcesando->lbProgreso1->text(),
                                          QString::number(fProcesando->Posicion1), fProcesando->lbProgreso2->text()}
                                  .join(u'|');
        // Only a change from the last sample is noted, so vistos is the sequence of states and not
        // one entry every 50 ms.
        if (vistos.isEmpty() || vistos.constLast() != visto)
            vistos.append(visto);
    });
    muestreo.start(50);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(f.comandos().pulsa(u"bDescarga"_s));
    muestreo.stop();
    // The delay is lifted before the checks, so that closing the demo is not slowed by it.
    v.demo.server->control(u"delay 0"_s);
    EXPECT_EQ(cajas.texts(), QStringList{u"Proceso finalizado"_s});
    // One state for each delayed call at least: the login, the building of the ZIP and its single
    // piece.
    ASSERT_GE(vistos.size(), 3) << vistos.join(u'\n').toStdString();
    EXPECT_EQ(vistos.value(0), u"Descarga de comprobantes|Descargando comprobantes|0|Descargando comprobantes"_s);
    EXPECT_TRUE(vistos.contains(u"Descarga de comprobantes|Descargando comprobantes|0|Generando fichero ZIP en el servidor"_s))
        << vistos.join(u'\n').toStdString();
    // One day's proof fits in one piece, so no percentage between 0 and 100 is expected. The name
    // between the quotes is left open, and only the start and the closing quote are compared.
    const QString descargando = u"Descarga de comprobantes|Descargando comprobantes|100|Descargando \""_s;
    EXPECT_TRUE(std::any_of(vistos.cbegin(), vistos.cend(), [&](const QString& t) { return t.startsWith(descargando) && t.endsWith(u'"'); }))
        << vistos.join(u'\n').toStdString();
}

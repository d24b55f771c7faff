/*
 * Takes a date range and a destination folder from the user and downloads the receipts on a worker
 * thread while the shared progress window follows it. A click on the download button checks the
 * dates first, then the folder, and hands over to DescargaComprobantes only when both pass. That
 * method sets up the worker, starts it, waits for it and reports its result, so the click handler
 * does not return until the outcome has been shown.
 */
#include "invoicing/reports/TfDescComprobantes.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/appUtilidades.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/TfProcesando.h"
#include "invoicing/reports/THiloDescargaComprobantes.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FileDialog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString tituloDescarga = u"Descarga de comprobantes"_s;
const QString textoDescargando = u"Descargando comprobantes"_s;
const QString textoGenerando = u"Generando fichero ZIP en el servidor"_s;

class DialogoDirectorio final : public ElectorDirectorio {
public:
    QString Elige(QWidget* padre, const QString& inicio) override
    {
        return widgets::FileDialog::folder(padre, u"Seleccione un directorio"_s, u"Directorio"_s, inicio);
    }
};

void Informa(const QString& texto)
{
    MuestraMensaje(rsgInformacion.text(), texto, MB_ICONINFORMATION, MB_OK);
}

} // namespace

TfDescComprobantes::TfDescComprobantes(QWidget* parent) : TfFormBase(parent), m_elector(std::make_unique<DialogoDirectorio>())
{
    setObjectName(u"fDescComprobantes"_s);
    setWindowTitle(tituloDescarga);
    setMinimumSize(534, 259);
    resize(534, 259);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de envíos "_s);
    m_cdeDesde = rango.desde;
    m_cdeHasta = rango.hasta;
    columna->addWidget(rango.grupo);

    auto* grupoDirectorio = new QGroupBox(u" Directorio "_s, contenido);
    grupoDirectorio->setObjectName(u"gbDirectorio"_s);
    auto* filaDirectorio = new QHBoxLayout(grupoDirectorio);
    m_beDirectorio = new widgets::ButtonEdit(grupoDirectorio);
    m_beDirectorio->setObjectName(u"beDirectorio"_s);
    m_beDirectorio->addButton(QIcon(), u"Seleccione un directorio"_s);
    filaDirectorio->addWidget(m_beDirectorio);
    columna->addWidget(grupoDirectorio);
    columna->addStretch(1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    m_bDescarga = new QPushButton(u"Descargar"_s, contenido);
    m_bDescarga->setObjectName(u"bDescarga"_s);
    m_bCancela = new QPushButton(u"Cancelar"_s, contenido);
    m_bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(m_bDescarga);
    botones->addWidget(m_bCancela);
    columna->addLayout(botones);
    setContenido(contenido);

    m_comandos = new ComandosFormulario(this);
    m_comandos->registra(m_bDescarga, [this] { bDescargaClick(); });
    m_comandos->registra(m_bCancela, [this] { close(); });
    connect(m_beDirectorio, &widgets::ButtonEdit::buttonClicked, this, [this] { beDirectorioPropertiesButtonClick(); });
}

TfDescComprobantes::~TfDescComprobantes() = default;

// Takes ownership and destroys the chooser held before. The argument must not be null, because the
// folder button calls m_elector without checking it.
void TfDescComprobantes::setElectorDirectorio(std::unique_ptr<ElectorDirectorio> elector)
{
    m_elector = std::move(elector);
}

void TfDescComprobantes::FormShow()
{
    TfFormBase::FormShow();
    // Both date boxes are set again on each show, while the folder text stays as the user left it.
    RangoFechasHoy(*m_cdeDesde, *m_cdeHasta);
    m_beDirectorio->setFocus(Qt::OtherFocusReason);
}

void TfDescComprobantes::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // The right must be exactly "LE"; a missing profile or another value leaves the button
    // disabled.
    m_bDescarga->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

void TfDescComprobantes::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString fecha = rsTeclasFecha.text() + u", "_s + rsTeclasCerrarNavega.text();
    setAyudaTeclado(m_cdeDesde, fecha);
    setAyudaTeclado(m_cdeHasta, fecha);
    setAyudaTeclado(m_bCancela, rsTeclaIntroEscCancelar.text());
}

// The order of the checks matters: the first return guarantees that both dates hold a value before
// the later ones dereference them.
QString TfDescComprobantes::CompruebaRango(const std::optional<QDate>& desde, const std::optional<QDate>& hasta)
{
    if (!desde || !hasta)
        return u"Debe indicar un rango de fechas"_s;
    if (*hasta < *desde)
        return u"La fecha inicio no puede ser mayor a la fecha fin"_s;
    // daysTo leaves out the starting day, so 9 means ten days counting both ends: 1 to 10 March
    // gives 9 and passes, 1 to 11 March gives 10 and is refused.
    if (desde->daysTo(*hasta) > 9)
        return u"La diferencia entre fechas debe ser como máximo de 10 días"_s;
    return {};
}

void TfDescComprobantes::beDirectorioPropertiesButtonClick()
{
    const QString elegido = m_elector->Elige(this, m_beDirectorio->text());
    // A cancelled choice comes back empty and keeps the present text. The box shows native
    // separators; bDescargaClick turns them back before using the path.
    if (!elegido.isEmpty())
        m_beDirectorio->setText(QDir::toNativeSeparators(elegido));
}

void TfDescComprobantes::bDescargaClick()
{
    const std::optional<QDate> desde = DiaFecha(*m_cdeDesde);
    const std::optional<QDate> hasta = DiaFecha(*m_cdeHasta);
    const QString rechazo = CompruebaRango(desde, hasta);
    if (!desde || !hasta) {
        // The box passed on is the one without a date: "Hasta" when "Desde" is filled, otherwise
        // "Desde", also when both are empty. The cast gives the two branches a common pointer
        // type.
        CompruebaValor(desde ? static_cast<QWidget*>(m_cdeHasta) : m_cdeDesde, rechazo, true);
        return;
    }
    if (!rechazo.isEmpty()) {
        Informa(rechazo);
        return;
    }
    const QString directorio = QDir::fromNativeSeparators(m_beDirectorio->text().trimmed());
    // Blank text, a path that does not exist and a path to a plain file all get the same message;
    // the folder is not created here.
    if (directorio.isEmpty() || !QFileInfo(directorio).isDir()) {
        Informa(u"El directorio indicado no existe"_s);
        return;
    }
    DescargaComprobantes(*desde, *hasta, directorio);
}

void TfDescComprobantes::DescargaComprobantes(const QDate& desde, const QDate& hasta, const QString& directorio)
{
    // The worker is a local object, and the lambdas below hold references to it, so it has to
    // outlive the wait. Its dates and folder are filled in before start().
    THiloDescargaComprobantes hilo(*fClientDataModule->Message, takeSessionSnapshot());
    hilo.FechaIni = desde;
    hilo.FechaFin = hasta;
    hilo.Directorio = directorio;
    {
        // The guard is set before the window opens, so leaving this block closes the window even
        // through an exception. The block ends before Informa, which keeps the progress window
        // from staying up behind the result message.
        const auto cierra = qScopeGuard([] { CierraProcesando(); });
        MuestraProcesando(tituloDescarga, 100, textoDescargando, true, 100, textoDescargando, false);
        PosicionProgreso1(0, textoDescargando);
        // Evaluated again at each refresh: the second bar shows the generating text until
        // HayComprobantes is set, then the name of the ZIP.
        const auto etiqueta = [&hilo] {
            return hilo.HayComprobantes ? u"Descargando \""_s + hilo.NomZIPServidor() + u'"' : textoGenerando;
        };
        hilo.start();
        EsperaHilo(hilo, [&hilo, &etiqueta] {
            PosicionProgreso1(hilo.PorcentajeGenerado, textoDescargando);
            PosicionProgreso2(hilo.PorcentajeDescargado, etiqueta());
        });
        // Both bars end at 100 whatever the outcome; success or failure is told by
        // MensajeResultado.
        PosicionProgreso1(100, textoDescargando);
        PosicionProgreso2(100, etiqueta());
    }
    m_ultimoFichero = hilo.Fichero;
    Informa(hilo.MensajeResultado());
}

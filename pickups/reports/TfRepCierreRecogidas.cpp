/*
 * Builds a dialog with a tickable courier list and a date, and sends the ticked codes and the day
 * to the maintenance service in one call. The constructor only makes and connects the widgets;
 * FormCreate fills the list from tbRepartidores, and FormShow supplies a default date and the
 * focus. bCierreRecClick checks the input, makes the call and uses CodigoRechazo and TextoRechazo
 * to turn a coded refusal into a message. On the way out, done closes the pickup query table.
 */
#include "pickups/reports/TfRepCierreRecogidas.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfRepCierreRecogidas::TfRepCierreRecogidas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRepCierreRecogidas"_s);
    setWindowTitle(u"Cierre de recogidas"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    columna->addWidget(Repartidores.grupo, 1);
    auto* fila = new QHBoxLayout();
    cdeFecha = new widgets::DateEdit(contenido);
    cdeFecha->setObjectName(u"cdeFecha"_s);
    auto* etiqueta = new QLabel(u"Fecha"_s, contenido);
    etiqueta->setBuddy(cdeFecha);
    fila->addWidget(etiqueta);
    fila->addWidget(cdeFecha);
    fila->addStretch(1);
    bCierreRec = new QPushButton(u"Cerrar recogida"_s, contenido);
    bCierreRec->setObjectName(u"bCierreRec"_s);
    bSalir = new QPushButton(u"Salir"_s, contenido);
    bSalir->setObjectName(u"bSalir"_s);
    fila->addWidget(bCierreRec);
    fila->addWidget(bSalir);
    columna->addLayout(fila);
    setContenido(contenido);
    resize(420, 360);
    // bCierreRecClick rethrows the failures it has no code for, so the click goes through
    // EjecutaComando and not straight to the method. Salir needs no such wrapper: QDialog's reject
    // ends in done.
    connect(bCierreRec, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bCierreRecClick(); }); });
    connect(bSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// --- create step ---

void TfRepCierreRecogidas::FormCreate()
{
    TfFormBase::FormCreate();
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
}

void TfRepCierreRecogidas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(Repartidores.todos, u"[Espacio] Marcar/Desmarcar, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(Repartidores.lista, u"[Espacio] Marcar/Desmarcar, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(cdeFecha, u"[F3] Buscar fecha, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bCierreRec, u"[Intro] Cerrar recogida, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bSalir, u"[Intro, Esc] Cerrar"_s);
}

// --- show step ---

void TfRepCierreRecogidas::FormShow()
{
    TfFormBase::FormShow();
    // Only an empty date is filled in, so a day already chosen stays when the same dialog is shown
    // again.
    if (!cdeFecha->date())
        cdeFecha->setDate(core::DateTime::fromDate(QDate::currentDate()));
    Repartidores.lista->setFocus(Qt::OtherFocusReason);
}

// --- commands ---

std::optional<int> TfRepCierreRecogidas::CodigoRechazo(const QString& claseServidor, const QString& mensaje)
{
    // Without this class name a number at the end of the message means nothing here; the caller
    // then rethrows.
    if (claseServidor.compare(u"CodedServerError"_s, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    bool ok = false;
    // Takes what follows the last colon, or the whole message when it has none: "Cierre: rechazo:
    // 12" gives 12, while "Cierre: 12 filas" gives none because toInt accepts no trailing text.
    const int codigo = mensaje.section(u':', -1).trimmed().toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

QString TfRepCierreRecogidas::TextoRechazo(int codigo)
{
    // The text is looked up under the service and method that bCierreRecClick calls, so the two
    // must change together.
    return contract::ErrorText::of("MantenimientosService", "CierreRecogidasManual", "-", codigo).text();
}

void TfRepCierreRecogidas::bCierreRecClick()
{
    const QStringList codigos = Repartidores.lista->checkedCodes();
    if (codigos.isEmpty()) {
        MuestraMensaje(rsgError, u"Debe indicar al menos un repartidor"_s, MB_ICONINFORMATION, MB_OK);
        Repartidores.lista->setFocus(Qt::OtherFocusReason);
        return;
    }
    // This check must stay ahead of the call, which dereferences the optional date.
    if (!cdeFecha->date()) {
        MuestraMensaje(rsgInformacion, u"Debe indicar una fecha"_s, MB_ICONINFORMATION, MB_OK);
        cdeFecha->setFocus(Qt::OtherFocusReason);
        return;
    }
    remoting::StringArray repartidores;
    for (const QString& c : codigos)
        repartidores.AddValue(c);
    try {
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->CierreRecogidasManual(repartidores, *cdeFecha->date());
    } catch (const remoting::UnregisteredServerException& e) {
        // A refusal carries its code; anything else goes to the application's handler.
        const std::optional<int> codigo = CodigoRechazo(e.serverClassName(), e.message());
        // The bare throw passes on the original exception, with its class and message intact.
        if (!codigo)
            throw;
        MuestraMensaje(rsgError, TextoRechazo(*codigo), MB_ICONINFORMATION, MB_OK);
        return;
    }
    // Success does not close the dialog: ticks and date stay as they are, ready for another day.
    MuestraMensaje(u"Cierre de recogida exitoso."_s, QString(), MB_ICONINFORMATION, MB_OK);
}

// --- close ---

void TfRepCierreRecogidas::done(int result)
{
    // accept and reject both end in done, so the table is closed after a cancel as well as after a
    // closing. The module pointer is tested first because it can be null here.
    if (fcdmConsultas && fcdmConsultas->tbConsRecogidas.isActive())
        fcdmConsultas->tbConsRecogidas.close();
    TfFormBase::done(result);
}

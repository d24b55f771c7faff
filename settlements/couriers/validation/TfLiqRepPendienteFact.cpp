/*
 * Runs a modal window that settles provider invoices and validates courier settlements over one
 * range of days. AbreLiqRepPendienteFact creates it, FormCreate fills the two check lists,
 * FormShow sets the dates, and bAceptarClick does the work. That click sends two requests to the
 * same service, first the marking and then the validation, both built from the same dates and
 * ticked provider codes. Only when both return code 0 does the window close with OK, which is what
 * the opener gets back as true.
 */
#include "settlements/couriers/validation/TfLiqRepPendienteFact.h"

#include "base/appGlobales.h"
#include "base/appUtilidades.h"
#include "base/gorbSistema.h"
#include "data/QueryFragment.h"
#include "data/ServiciosCanalPrincipal.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "service/ErrorText.h"
#include "service/LiqRepMarcarLiquidadosLlamada.h"
#include "service/ValidaLiqRepLlamada.h"
#include "settlements/couriers/validation/FechasLiqRep.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {


// Copies the codes one by one into the array type the requests carry, keeping their order; an
// empty list gives an array to which nothing was added.
remoting::StringArray codigosLiqRep(const QStringList& codigos)
{
    remoting::StringArray a;
    for (const QString& c : codigos)
        a.AddValue(c);
    return a;
}

void informaLiqRep(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

} // namespace

// Builds the widgets only. The lists stay unfilled until FormCreate and the dates unset until
// FormShow.
TfLiqRepPendienteFact::TfLiqRepPendienteFact(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fLiqRepPendienteFact"_s);
    setWindowTitle(u"Pendiente de facturar"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    // The returned struct is a local, so its two date editors are kept in members for later
    // reading; its group box is only needed here for the layout.
    const FechasLiqRep fechas = CreaFechasLiqRep(contenido, u"Fecha inicio"_s, u"Fecha fin"_s);
    cdeFecInicio = fechas.inicio;
    cdeFecFin = fechas.fin;
    columna->addWidget(fechas.grupo);
    Proveedores = CreaListaConTodos(contenido, u" &Proveedores"_s, u"chlbProveedores"_s, u"chbProveedores"_s, u"Todos"_s);
    Repartidores = CreaListaConTodos(contenido, u" &Repartidores"_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    auto* listas = new QHBoxLayout();
    listas->addWidget(Proveedores.grupo, 1);
    listas->addWidget(Repartidores.grupo, 1);
    columna->addLayout(listas, 1);
    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    bAceptar = new QPushButton(u"&Aceptar"_s, contenido);
    bAceptar->setObjectName(u"bAceptar"_s);
    bCancela = new QPushButton(u"&Cerrar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bAceptar);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    // The button's state is tested again when the click arrives, so a hidden or disabled bAceptar
    // starts no validation.
    connect(bAceptar, &QPushButton::clicked, this, [this] {
        if (bAceptar->isVisible() && bAceptar->isEnabled())
            EjecutaComando([this] { bAceptarClick(); });
    });
    // Closing this way ends exec() with Rejected, so AbreLiqRepPendienteFact returns false.
    connect(bCancela, &QPushButton::clicked, this, &QDialog::reject);
    setContenido(contenido);
    resize(560, 420);
}

TfLiqRepPendienteFact::~TfLiqRepPendienteFact() = default;

void TfLiqRepPendienteFact::FormCreate()
{
    TfFormBase::FormCreate();
    // Only couriers meeting all three conditions are listed: B_ACTIVO and B_FACTURAR at True and
    // V_FACTURAR at R. A courier failing one of them cannot be ticked in this window.
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores, u"V_NOM"_s,
                       u"B_ACTIVO = "_s + querytext::quoted(u"True"_s) + u" and B_FACTURAR = "_s + querytext::quoted(u"True"_s)
                           + u" and V_FACTURAR = "_s + querytext::quoted(u"R"_s));
    dataset::MemTable& proveedores = fcdmConsultas->tbConsProveedoresRep;
    // The table is shared through fcdmConsultas and may still be open with another branch's
    // parameter, so it is closed before V_COD_AGE takes the session's branch and the list is
    // loaded from it.
    proveedores.close();
    proveedores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    CargaListaConTodos(proveedores, Proveedores);
}

void TfLiqRepPendienteFact::FormShow()
{
    TfFormBase::FormShow();
    // Both ends start at the current day, so accepting without touching the dates covers that one
    // day. Each showing sets them again.
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    cdeFecInicio->setDate(hoy);
    cdeFecFin->setDate(hoy);
    cdeFecInicio->setFocus();
}

void TfLiqRepPendienteFact::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasFechasListas(*this, {nullptr, cdeFecInicio, cdeFecFin}, {&Proveedores, &Repartidores});
    setAyudaTeclado(bAceptar, u"[Intro, Esc] Validar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cerrar"_s);
}

void TfLiqRepPendienteFact::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Set after the base class has applied its own permissions, so the write right decides the
    // final state of the button.
    bAceptar->setEnabled(DerechoEscrituraLiqRep(*this));
}

void TfLiqRepPendienteFact::bAceptarClick()
{
    const QString rango = u"Debe indicar un rango de fechas"_s;
    // The || stops at the first date that fails, so a missing start date is reported without also
    // checking the end date. Passing both checks is the precondition for dereferencing date()
    // further down.
    if (!CompruebaValor(cdeFecInicio, rango, true) || !CompruebaValor(cdeFecFin, rango, true))
        return;
    if (MuestraMensaje(u"Confirmación"_s, u"Se van a validar las liquidaciones dentro del rango de fecha indicado. ¿Desea continuar?"_s,
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    // Ticks and dates are read once, after the confirmation, into locals that both requests share.
    // The marking and the validation therefore cannot work on different ranges or providers.
    const QStringList repartidores = Repartidores.lista->checkedCodes();
    const QStringList proveedores = Proveedores.lista->checkedCodes();
    const core::DateTime inicio = *cdeFecInicio->date();
    const core::DateTime fin = *cdeFecFin->date();
    IMantenimientosService& servicio = ServicioMantenimientosPrincipal();

    contract::LiqRepMarcarLiquidadosPeticion marca;
    marca.arrFactProve = codigosLiqRep(proveedores);
    marca.boLiquidado = true;
    marca.dtFechaIni = inicio;
    marca.dtFechaFin = fin;
    // The marking runs before the validation, which works on settled days. A code other than 0
    // shows its text and leaves the window open, with no validation requested.
    const int codigoMarca = contract::LiqRepMarcarLiquidados(servicio, marca).iCodErrorOut;
    if (codigoMarca != 0) {
        informaLiqRep(contract::ErrorText::of("MantenimientosService", "LiqRepMarcarLiquidados", "iCodErrorOut", codigoMarca).text());
        return;
    }

    contract::ValidaLiqRepPeticion valida;
    valida.dtFechaIni = inicio;
    valida.dtFechaFin = fin;
    valida.boTodosRepartidores = Repartidores.todos->isChecked();
    valida.arrRepartidores = codigosLiqRep(repartidores);
    valida.boTodosProveedores = Proveedores.todos->isChecked();
    valida.arrProveedores = codigosLiqRep(proveedores);
    const int codigoValida = contract::ValidaLiqRep(servicio, valida).intCodErrorOut;
    if (codigoValida != 0) {
        informaLiqRep(contract::ErrorText::of("MantenimientosService", "ValidaLiqRep", "intCodErrorOut", codigoValida).text());
        return;
    }
    informaLiqRep(u"Proceso finalizado"_s);
    // Reached only with both codes at 0; the error exits above return without closing, so the user
    // keeps the dates and ticks for another try.
    accept();
}

bool AbreLiqRepPendienteFact(QWidget* padre, const QString& nomMenu, const QString& captionMenu)
{
    // The unique_ptr owns the window and destroys it on return, after exec() has given its result.
    // Menu name and caption have to be set before exec(), which blocks until the window closes.
    std::unique_ptr<TfLiqRepPendienteFact> ventana(TfFormBase::Nuevo<TfLiqRepPendienteFact>(padre));
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    return ventana->exec() == QDialog::Accepted;
}

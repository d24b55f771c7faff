/*
 * Turns each label read in the shipment field into one courier reading on the server. CampoLectura
 * drives the flow: it calls meEnvioEnter, which takes a snapshot of the switches, runs the local
 * checks and, if they pass, sends the inputs built by EntradaLectura. The outcome is stored in
 * m_ultimo, whether it was decided here or by the server, and the error window reads it from
 * there. CompruebaLectura must therefore come before EntradaLectura, which assumes a valid label,
 * and m_ultimo must be set before the error window opens.
 */
#include "distribution/assignment/TfEnvTrazabilidadRep.h"

#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/assignment/RepartidoresAgencia.h"
#include "base/appGlobales.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/TfEnvError.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Option number for the refusals decided in this window. It has to differ from 0, because the
// reading callback takes option 0 as success.
constexpr int kOpcionVentanaTrazaRep = 5;

QCheckBox* casillaTrazaRep(QWidget& padre, const QString& nombre, const QString& caption, bool marcada)
{
    auto* c = new QCheckBox(caption, &padre);
    c->setObjectName(nombre);
    c->setChecked(marcada);
    return c;
}

} // namespace

TfEnvTrazabilidadRep::TfEnvTrazabilidadRep(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvTrazabilidadRep"_s);
    setWindowTitle(u"Asignación rápida repartidor"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    m_repartidor = new CampoCodigo(
        *this, *contenido, u"beCodRep"_s, u"edCodRep"_s, u"Buscar repartidor"_s,
        []() -> dataset::MemTable& { return fcdmMantenimientos->tbRepartidores; }, u"TfManConsRepartidores"_s,
        [] { return u" B_ACTIVO = True "_s; });
    m_repartidor->setCampoDescripcion(u"V_NOM"_s);
    m_repartidor->setMenuLista(u"bbtnRepartidores"_s, u"Repartidores"_s);
    beCodRep = m_repartidor->codigo();
    beCodRep->setMaxLength(5);
    edCodRep = m_repartidor->descripcion();
    rejilla->addWidget(new QLabel(u"Repartidor"_s, contenido), 0, 0);
    rejilla->addLayout(m_repartidor->fila(), 0, 1);
    chbMensaje = casillaTrazaRep(*contenido, u"chbMensaje"_s, u"Mostrar mensajes de error"_s, true);
    chbAsignaRep = casillaTrazaRep(*contenido, u"chbAsignaRep"_s, u"Asignar repartidor"_s, true);
    chbCambiaRep = casillaTrazaRep(*contenido, u"chbCambiaRep"_s, u"Cambiar repartidor si ya está asignado"_s, true);
    chbLeerBultos = casillaTrazaRep(*contenido, u"chbLeerBultos"_s, u"Leer todos los bultos"_s, true);
    chbCambiaFechaEnt = casillaTrazaRep(*contenido, u"chbCambiaFechaEnt"_s, u"Cambiar fecha de entrega"_s, false);
    cdeNuevaFechaEnt = new widgets::DateEdit(contenido);
    cdeNuevaFechaEnt->setObjectName(u"cdeNuevaFechaEnt"_s);
    // The signal connected below fires only when the tick changes, so the starting state has to
    // match the unticked box by hand.
    cdeNuevaFechaEnt->setEnabled(false);
    connect(chbCambiaFechaEnt, &QCheckBox::toggled, cdeNuevaFechaEnt, &QWidget::setEnabled);
    int fila = 1;
    // The four switches take rows 1 to 4 beside the labels' column; the date goes to row 5 and the
    // shipment field to row 6, because fila is carried on after the loop.
    for (QCheckBox* c : {chbMensaje, chbAsignaRep, chbCambiaRep, chbLeerBultos})
        rejilla->addWidget(c, fila++, 1);
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(chbCambiaFechaEnt);
    fecha->addWidget(cdeNuevaFechaEnt, 1);
    rejilla->addLayout(fecha, fila++, 1);
    meEnvio = new QLineEdit(contenido);
    meEnvio->setObjectName(u"meEnvio"_s);
    rejilla->addWidget(new QLabel(u"Envío"_s, contenido), fila, 0);
    rejilla->addWidget(meEnvio, fila, 1);
    columna->addLayout(rejilla);
    columna->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);

    // The pattern limits characters and length only: up to 28 letters, digits or commas, with an
    // empty text also matching. Whether the text is really a label is decided later by
    // DescomponeCodigoBulto.
    auto* campo = new CampoLectura(*this, *meEnvio, u"[0-9A-Za-z,]{0,28}"_s);
    campo->setAvanzaAntes(true);
    // The outcome is reduced to 0 for success and 1 for failure. A refusal with option 5 and a
    // server error with another option both give 1; the detail stays in m_ultimo.
    campo->setLectura([this]() -> std::optional<int> {
        const Resultado r = meEnvioEnter();
        return r.OpcionError == 0 ? 0 : 1;
    });
    // The number received is ignored, since it holds just the 0 or 1 returned above. The window
    // takes the real error and option from m_ultimo, which still belongs to the reading that has
    // just failed.
    campo->setVentanaError(
        [this](int) { MuestraEnvError(TOperacionEnvError::TrazaRep, m_ultimo.Error, m_ultimo.OpcionError, NomMenu(), CaptionMenu()); },
        chbMensaje);
    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bCerrar, [this] { close(); });
}

// The date is checked before the label, so with both wrong the result is code 1 and code 2 appears
// once the date is filled in. A date left in the edit while its box is unticked is not looked at.
std::optional<TfEnvTrazabilidadRep::Resultado> TfEnvTrazabilidadRep::CompruebaLectura(const QString& texto, const Opciones& opciones)
{
    if (opciones.CambiaFechaEnt && !opciones.NuevaFechaEnt)
        return Resultado{kOpcionVentanaTrazaRep, 1};
    TCodigoBulto bulto;
    if (!DescomponeCodigoBulto(texto, bulto))
        return Resultado{kOpcionVentanaTrazaRep, 2};
    return std::nullopt;
}

remoting::DataParameterArray TfEnvTrazabilidadRep::EntradaLectura(const QString& texto, const Opciones& opciones)
{
    TCodigoBulto bulto;
    // The label is split again here, so callers must have passed CompruebaLectura first. The
    // assertion checks this in debug builds only; in a release build it disappears, and Q_UNUSED
    // keeps the variable from raising a warning.
    const bool valido = DescomponeCodigoBulto(texto, bulto);
    Q_ASSERT(valido);
    Q_UNUSED(valido);
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vAgeCar"_s, bulto.AgeCargo);
    AnadeParametro(entrada, u"vAgeOri"_s, QString());
    AnadeParametro(entrada, u"vAlbaran"_s, bulto.Albaran);
    // When all parcels are to be read, the parcel number of the label is replaced by a fixed one:
    // a label of parcel 003 is sent as 001 with bLeerTodos true. With the switch off, 003 is sent
    // as it was read.
    AnadeParametro(entrada, u"vBulto"_s, opciones.LeerTodos ? u"001"_s : bulto.Bulto);
    AnadeParametro(entrada, u"vAgeDes"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"vCodRep"_s, opciones.CodRep);
    AnadeParametro(entrada, u"vCodUsuAlta"_s, SesionActiva.CodUsuario);
    // Null tells the procedure that no new date is given. Both conditions are tested, so a missing
    // date is never dereferenced even if the caller skipped the checks.
    AnadeParametro(entrada, u"dFecEntr"_s,
                   opciones.CambiaFechaEnt && opciones.NuevaFechaEnt ? core::Variant(*opciones.NuevaFechaEnt) : core::Variant::null());
    AnadeParametro(entrada, u"bAsignaRep"_s, opciones.AsignaRep);
    AnadeParametro(entrada, u"bCambiaRepAsignado"_s, opciones.CambiaRepAsignado);
    AnadeParametro(entrada, u"bLeerTodos"_s, opciones.LeerTodos);
    AnadeParametro(entrada, u"bBuscaPorCargoAlbaran"_s, true);
    return entrada;
}

// Copies the controls into plain values, so the checks and the procedure's inputs of one reading
// work on the same data, and both static methods can run without a window.
TfEnvTrazabilidadRep::Opciones TfEnvTrazabilidadRep::OpcionesActuales() const
{
    Opciones o;
    o.CodRep = beCodRep->text();
    o.AsignaRep = chbAsignaRep->isChecked();
    o.CambiaRepAsignado = chbCambiaRep->isChecked();
    o.LeerTodos = chbLeerBultos->isChecked();
    o.CambiaFechaEnt = chbCambiaFechaEnt->isChecked();
    o.NuevaFechaEnt = cdeNuevaFechaEnt->date();
    return o;
}

void TfEnvTrazabilidadRep::FormCreate()
{
    TfFormBase::FormCreate();
    // The couriers' list shows the branch's couriers.
    RepartidoresDeLaAgencia(fcdmConsultas->tbConsRepartidores);
}

void TfEnvTrazabilidadRep::FormShow()
{
    TfFormBase::FormShow();
    // Reading is the one action that writes, so a profile whose right is other than "LE" can open
    // the window but not use this field.
    meEnvio->setEnabled(DerechoPerfil() == u"LE");
}

void TfEnvTrazabilidadRep::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString comun = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    for (QCheckBox* c : {chbMensaje, chbAsignaRep, chbCambiaRep, chbLeerBultos, chbCambiaFechaEnt})
        setAyudaTeclado(c, u"[Espacio] Marcar/Desmarcar, "_s + comun);
    setAyudaTeclado(beCodRep, u"[F3] Buscar repartidor, "_s + comun);
    setAyudaTeclado(cdeNuevaFechaEnt, u"[F3] Buscar fecha, "_s + comun);
    setAyudaTeclado(meEnvio, u"[Intro] Realizar lectura, "_s + comun);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

TfEnvTrazabilidadRep::Resultado TfEnvTrazabilidadRep::meEnvioEnter()
{
    const QString texto = meEnvio->text();
    const Opciones opciones = OpcionesActuales();
    // A local refusal is stored just like a server answer and returns before the call, so the
    // error window needs no separate path for it.
    if (const std::optional<Resultado> rechazo = CompruebaLectura(texto, opciones)) {
        m_ultimo = *rechazo;
        return m_ultimo;
    }
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_LECTURA_REP"_s, EntradaLectura(texto, opciones));
    m_ultimo = {ValorParametro(salida, u"iCodOpcionError").toInt(), ValorParametro(salida, u"iCodError").toInt()};
    return m_ultimo;
}

/*
 * Ties the note's two address sides to one shared DireccionesFormulario. The constructor adds the
 * buttons, fills a context with the boxes, the ALBARANES table, callbacks and rules, and hands it
 * to m_bloques, which from then on reaches the note through those callbacks. PasoMostrar remembers
 * the habitual-address filter that AlCerrar puts back, and the destructor runs AlCerrar as well.
 * The branch hints take their text from the branch lookup and leave a copy in the note.
 */
#include "invoicing/notes/form/DireccionesAlbaran.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/PistasPanel.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace facturacion {

namespace {

// The buttons of a side's name and town boxes; F4's side is said in the name box's hint, since
// the sender's saves the recipient's address and the recipient's the sender's.
void anadeBotones(const PaginaAlbaran::CajasLado& cajas, bool destino)
{
    const QString guarda = destino ? u"remitente"_s : u"destinatario"_s;
    // Buttons are added only to a box that has none, so a repeated call doesn't double them.
    if (cajas.nombre->buttons().isEmpty()) {
        cajas.nombre->addButton(QIcon(), u"Direcciones habituales"_s);
        cajas.nombre->addButton(QIcon(), u"Grabar dirección habitual del "_s + guarda);
    }
    cajas.nombre->setToolTip(u"[F4] Graba como dirección habitual la del "_s + guarda);
    if (cajas.poblacion->buttons().isEmpty())
        cajas.poblacion->addButton(QIcon(), u"Buscar población"_s);
}

} // namespace

DireccionesAlbaran::DireccionesAlbaran(Contexto contexto, QObject* padre) : QObject(padre), m_ctx(std::move(contexto))
{
    PaginaAlbaran& p = m_ctx.pagina;
    anadeBotones(p.Remitente, false);
    anadeBotones(p.Destinatario, true);
    AlbaranMostrado& albaran = m_ctx.albaran;
    MemTable* nota = &albaran.Tablas().albaranes;
    // Gathers one side's boxes. The suffix picks that side's columns in the shared note row, so
    // "_ORI" leads to V_CP_ORI and "_DES" to V_CP_DES.
    const auto lado = [nota](const PaginaAlbaran::CajasLado& c, CampoCodigo* agencia, QLineEdit* pais, const QString& sufijo) {
        return DireccionesFormulario::Lado{c.codPostal, c.poblacion, c.nombre, c.direccion, c.numero, c.codPoblacion,
                                           agencia->codigo(), agencia->descripcion(), pais, nota, sufijo, {}};
    };
    DireccionesFormulario::Contexto c;
    c.ventana = &m_ctx.formulario;
    // The sender's side has no country box and passes null; the recipient's takes the one in the
    // context.
    c.lados[static_cast<int>(Bloque::Origen)] = lado(p.Remitente, p.AgenciaOrigen, nullptr, u"_ORI"_s);
    c.lados[static_cast<int>(Bloque::Destino)] = lado(p.Destinatario, p.AgenciaDestino, m_ctx.pais, u"_DES"_s);
    c.principal = nota;
    c.cliente = p.Cliente->codigo();
    if (m_ctx.observaciones)
        c.observaciones = {m_ctx.observaciones};
    // Asked at each call, so the block sees the note's present mode and not the one at
    // construction. The callbacks hold references to the note and the page, which must live as
    // long as the block may call them.
    c.insertando = [&albaran] { return albaran.ModoDatos() == AlbaranMostrado::TModoDatos::modInsercion; };
    // The note has nothing to do for this question and the customs step, so they get a fixed
    // answer and an empty body.
    c.destinoConservado = [] { return false; };
    c.pagosAduana = [] {};
    c.avisosDirHab = [this](bool remitente) {
        if (m_ctx.avisos)
            m_ctx.avisos->CargaAvisosDirHabEditable(remitente);
    };
    c.propuestaAvisos = [this](bool remitente, bool destinoExtra, TStructCliDirHab& direccion) {
        if (m_ctx.avisos)
            m_ctx.avisos->PropuestaDirHab(remitente, destinoExtra, direccion);
    };
    c.reglaDocumentos = [](int) {};
    c.hintAgencia = [this](Bloque bloque, const QString& agencia) { MuestraDatosAgencia(bloque != Bloque::Origen, agencia); };
    // A town of its own street list leaves the side's postcode "00000" until a street gives it.
    c.poblacionElegida = [&albaran, &p](Bloque bloque, int codigo) {
        // The town's route came with it.
        if (fcdmSincFactu)
            p.Ruta->Describe(fcdmSincFactu->tbConsRutas, u"V_NOM"_s);
        // A code of 1 or more marks a town with its own street list. For the sender, code 8 sets
        // PoblacionCallejeroOrigen and writes "00000" to V_CP_ORI; code 0 clears the flag and
        // leaves the postcode alone.
        const bool origen = bloque == Bloque::Origen;
        (origen ? albaran.PoblacionCallejeroOrigen : albaran.PoblacionCallejeroDestino) = codigo >= 1;
        if (codigo >= 1)
            albaran.Tablas().albaranes.setValue(origen ? u"V_CP_ORI"_s : u"V_CP_DES"_s, u"00000"_s);
    };
    c.conCallejero = [&albaran](Bloque bloque) {
        return bloque == Bloque::Origen ? albaran.PoblacionCallejeroOrigen : albaran.PoblacionCallejeroDestino;
    };
    // Once the sender's postcode is resolved the route's name is refreshed and the street-list
    // flag dropped, so conCallejero answers false for that side until a town with a code is chosen
    // again.
    c.codPostalOrigenResuelto = [&albaran, &p] {
        if (fcdmSincFactu)
            p.Ruta->Describe(fcdmSincFactu->tbConsRutas, u"V_NOM"_s);
        albaran.PoblacionCallejeroOrigen = false;
    };
    c.reglas.callesAlEscribir = true;
    c.reglas.codPostalOrigenPorRuta = true;
    c.reglas.callesPorRuta = true;
    c.reglas.rutaEnDesplegables = true;
    c.reglas.rutaDePoblacion = true;
    c.reglas.dirHabCruzada = true;
    // Passed by address, so the block works on the note's own switches and not on copies taken
    // here.
    c.reglas.interruptores = DireccionesFormulario::Contexto::Reglas::Interruptores{
        &albaran.CompletaOrigen, &albaran.CompletaDestino, &albaran.CompletaCalleDestino};
    // The context is moved away here, so every callback and rule has to be set above this line.
    m_bloques = new DireccionesFormulario(albaran.Consultas(), albaran.Mantenimientos().tbCliDirHab, std::move(c));
}

DireccionesFormulario& DireccionesAlbaran::Bloques() const
{
    return *m_bloques;
}

DireccionesAlbaran::~DireccionesAlbaran()
{
    AlCerrar();
}

void DireccionesAlbaran::PasoMostrar()
{
    m_bloques->Arma();
    m_bloques->RecuerdaFiltroDirHab();
}

void DireccionesAlbaran::AlCerrar()
{
    // The QPointer turns null if the block has already been destroyed; then there is no filter or
    // drop-down left to hand back.
    if (!m_bloques)
        return;
    m_bloques->RestauraFiltroDirHab();
    m_bloques->ConservaDesplegables(m_ctx.formulario, VentanaPrincipal());
}

bool DireccionesAlbaran::TeclaPrevia(const QKeyEvent& key)
{
    return m_bloques && m_bloques->TeclaPrevia(key);
}

void DireccionesAlbaran::MuestraDatosAgencias()
{
    const MemTable& nota = m_ctx.albaran.Tablas().albaranes;
    if (!TablaConFila(nota))
        return;
    MuestraDatosAgencia(false, nota.value(u"V_COD_AGE_ORI"_s).toString());
    MuestraDatosAgencia(true, nota.value(u"V_COD_AGE_DES"_s).toString());
}

// Serves both MuestraDatosAgencias, which runs it for the two sides, and the block's hintAgencia
// callback, which runs it for the side it names. PistaAgencia gets that side's controls and
// returns the text kept in the note.
void DireccionesAlbaran::MuestraDatosAgencia(bool destino, const QString& agencia)
{
    const MemTable& agencias = m_ctx.albaran.Consultas().tbConsAgencias;
    PaginaAlbaran& p = m_ctx.pagina;
    if (destino)
        m_ctx.albaran.AyudaAgenciaDestino = PistasPanel::PistaAgencia(agencias, agencia, p.AgenciaDestino->controles());
    else
        m_ctx.albaran.AyudaAgenciaOrigen = PistasPanel::PistaAgencia(agencias, agencia, p.AgenciaOrigen->controles());
}

} // namespace facturacion

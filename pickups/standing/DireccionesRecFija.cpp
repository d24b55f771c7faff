/*
 * Builds the origin and destination frames of a standing pickup and keeps their branch and country
 * controls in step with the row. Both sides come from one field list, told apart by the suffixes
 * Ori and Des. Searches and drop-downs are delegated to a DireccionesFormulario, which
 * AsignaTablas creates for the table in use, so PasoMostrar must run before they work. Each side
 * has a stored branch, used when its B_MOD_AGE flag is set, and a derived one kept only in an
 * unbound box. CalculaAgenciasDerivadas or the address block fills the derived one, and
 * MuestraAgencia decides which is visible. Cierra restores the filter that PasoMostrar remembered.
 */
#include "pickups/standing/DireccionesRecFija.h"

#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/CamposPanel.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace {

// Control names take the suffix s and columns take campo: with "Ori" and "_ORI", the postcode box
// is bebdCPOri on V_CP_ORI. The branch has two code boxes, bebdCodAge bound to the row and
// edCodAge…Can with no column for the derived code.
QList<CampoPanel> camposLadoRecFija(const QString& s, const QString& nombre, const QString& avisos, const QString& campo)
{
    QList<CampoPanel> c{
        {u"lbNom"_s + s, {}, nombre, true}, {u"bebdNom"_s + s, u"V_NOM"_s + campo}, {avisos, {}, u"Avisos"_s},
        {u"lbTlf"_s + s, {}, u"Teléfono"_s, true}, {u"cdbeTlf"_s + s, u"V_TLF"_s + campo},
        {u"lbCP"_s + s, {}, u"C.P."_s, true}, {u"bebdCP"_s + s, u"V_CP"_s + campo},
        {u"lbPob"_s + s, {}, u"Población"_s}, {u"bebdPob"_s + s, u"V_POB"_s + campo},
        {u"lbTipoVia"_s + s, {}, u"Tipo vía"_s, true}, {u"cdbeTipoVia"_s + s, u"V_TIPO_VIA"_s + campo},
        {u"lbDir"_s + s, {}, u"Dirección"_s}, {u"bebdDir"_s + s, u"V_DIR"_s + campo},
        {u"lbNum"_s + s, {}, u"Número"_s, true}, {u"cdbeNum"_s + s, u"V_NUM"_s + campo},
        {u"lbPiso"_s + s, {}, u"Piso"_s}, {u"cdbePiso"_s + s, u"V_PISO"_s + campo},
        {u"chbdbModAge"_s + s, u"B_MOD_AGE"_s + campo, u"Forzar canalización a la agencia indicada"_s, true},
        {u"lbCodAge"_s + s, {}, u"Agencia"_s, true}, {u"bebdCodAge"_s + s, u"V_COD_AGE"_s + campo}, {u"edCodAge"_s + s + u"Can"_s, {}},
        {u"edCodAge"_s + s, {}},
    };
    // Only the destination has a country, so these names and the column carry no suffix.
    if (s == u"Des")
        c += {{u"lbCodPais"_s, {}, u"País"_s, true}, {u"bebdCodPais"_s, u"V_COD_PAIS"_s}, {u"edCodPais"_s, {}}};
    return c;
}

// The title is added to the layout first, so the body the constructor appends later falls below
// it. The frame belongs to padre.
QWidget* panelLadoRecFija(QWidget* padre, const QString& nombre, const QString& titulo, int imagen)
{
    auto* marco = new QWidget(padre);
    marco->setObjectName(nombre);
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(0, 0, 0, 0);
    // The painted title bar of the pickup form's sides.
    columna->addWidget(PaginaFormulario::CajaTitulo(marco, nombre + u"Titulo"_s, titulo, imagen));
    return marco;
}

} // namespace

// The controls sigueEdicion disables on Tralvo rows. The notices button is not among them because
// it is hidden there instead. A new recipient control has to be added here too, or it stays
// editable on those rows.
const QStringList& DireccionesRecFija::ControlesDestinatario()
{
    static const QStringList nombres{u"lbNomDes"_s,      u"bebdNomDes"_s,  u"lbTlfDes"_s,    u"cdbeTlfDes"_s,  u"lbCPDes"_s,
                                     u"bebdCPDes"_s,     u"lbPobDes"_s,    u"bebdPobDes"_s,  u"lbTipoViaDes"_s, u"cdbeTipoViaDes"_s,
                                     u"lbDirDes"_s,      u"bebdDirDes"_s,  u"lbNumDes"_s,    u"cdbeNumDes"_s,  u"lbPisoDes"_s,
                                     u"cdbePisoDes"_s,   u"chbdbModAgeDes"_s, u"lbCodAgeDes"_s, u"bebdCodAgeDes"_s, u"edCodAgeDes"_s,
                                     u"edCodAgeDesCan"_s, u"lbCodPais"_s,  u"bebdCodPais"_s, u"edCodPais"_s};
    return nombres;
}

DireccionesRecFija::DireccionesRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, widgets::DataSource& fuente, Contexto contexto,
                                       QObject* padre)
    : QObject(padre), m_ventana(ventana), m_recfija(recfija), m_contexto(std::move(contexto))
{
    // The frames are children of the window, not of this object, which is no widget.
    m_origen = panelLadoRecFija(&ventana, u"pnOrigen"_s, u"Origen"_s, 21);
    m_destino = panelLadoRecFija(&ventana, u"pnDestino"_s, u"Destino"_s, 22);
    for (auto [marco, s, nombre, avisos, campo] : {std::tuple{m_origen, u"Ori"_s, u"Remitente"_s, u"bAvisosRem"_s, u"_ORI"_s},
                                                   std::tuple{m_destino, u"Des"_s, u"Destinatario"_s, u"bAvisosDes"_s, u"_DES"_s}}) {
        auto* cuerpo = new QWidget(marco);
        cuerpo->setObjectName(marco->objectName() + u"Datos"_s);
        marco->layout()->addWidget(cuerpo);
        ConstruyeCampos(*cuerpo, camposLadoRecFija(s, nombre, avisos, campo), &fuente);
        // A hidden box with no column, passed to the address block by contexto. It must carry this
        // name, since contexto finds it through edit.
        auto* codPob = new QLineEdit(cuerpo);
        codPob->setObjectName(u"edCodPob"_s + s);
        codPob->hide();
        if (auto* n = qobject_cast<widgets::ButtonEdit*>(Control(u"bebdNom"_s + s))) {
            // The order of these calls fixes the order of the buttons: the list of usual addresses
            // comes before saving one.
            n->addButton(QIcon(), u"Direcciones habituales"_s);
            n->addButton(QIcon(), u"Grabar dirección habitual"_s);
        }
        if (auto* p = qobject_cast<widgets::ButtonEdit*>(Control(u"bebdPob"_s + s)))
            p->addButton(QIcon(), u"Buscar población"_s);
        // The derived code starts hidden; MuestraAgencia shows it when the row does not force a
        // branch.
        edit(u"edCodAge"_s + s + u"Can"_s)->hide();
        // The branch's name whole beside its code.
        OcupaFila(*Control(u"edCodAge"_s + s));
    }
}

DireccionesRecFija::~DireccionesRecFija()
{
    // Covers an object destroyed without an explicit Cierra, so the usual addresses' filter is
    // still put back.
    Cierra();
}

QWidget* DireccionesRecFija::Control(const QString& nombre) const
{
    QWidget* w = m_origen ? m_origen->findChild<QWidget*>(nombre) : nullptr;
    // The origin is searched first and the destination only when that finds nothing. The suffixes
    // keep the names distinct, so the order does not change the result.
    return w || !m_destino ? w : m_destino->findChild<QWidget*>(nombre);
}

QLineEdit* DireccionesRecFija::edit(const QString& nombre) const
{
    return qobject_cast<QLineEdit*>(Control(nombre));
}

bool DireccionesRecFija::forzada(Lado lado) const
{
    // Read from the row and not from the check box, so it also holds before the controls are
    // shown.
    return m_recfija.Marca(lado == Lado::Origen ? u"B_MOD_AGE_ORI"_s : u"B_MOD_AGE_DES"_s);
}

QString DireccionesRecFija::AgenciaDerivada(Lado lado) const
{
    return edit(u"edCodAge"_s + sufijo(lado) + u"Can"_s)->text();
}

void DireccionesRecFija::setAgenciaDerivada(Lado lado, const QString& agencia)
{
    // Changes the code only; the branch name and the visible box follow when MuestraAgencia runs.
    edit(u"edCodAge"_s + sufijo(lado) + u"Can"_s)->setText(agencia);
}

// Copies m_tabla into each side, so AsignaTablas must set it before calling this.
DireccionesFormulario::Contexto DireccionesRecFija::contexto()
{
    // Collects one side's controls by suffix. An empty pais gives a null country edit, as for the
    // origin.
    const auto lado = [this](Lado l, const QString& pais) {
        const QString s = sufijo(l);
        return DireccionesFormulario::Lado{edit(u"bebdCP"_s + s),
                                      qobject_cast<widgets::ButtonEdit*>(Control(u"bebdPob"_s + s)),
                                      qobject_cast<widgets::ButtonEdit*>(Control(u"bebdNom"_s + s)),
                                      edit(u"bebdDir"_s + s),
                                      edit(u"cdbeNum"_s + s),
                                      edit(u"edCodPob"_s + s),
                                      edit(u"edCodAge"_s + s + u"Can"_s),
                                      edit(u"edCodAge"_s + s),
                                      pais.isEmpty() ? nullptr : edit(pais),
                                      m_tabla,
                                      l == Lado::Origen ? u"_ORI"_s : u"_DES"_s,
                                      [this, l](const QString& agencia) {
                                          // The code is stored first because MuestraAgencia reads
                                          // it back from the box to look up the name.
                                          setAgenciaDerivada(l, agencia);
                                          MuestraAgencia(l);
                                      }};
    };
    DireccionesFormulario::Contexto c;
    c.ventana = &m_ventana;
    // No extra destination: its block is the recipient's again, never shown as one.
    c.lados = {lado(Lado::Origen, {}), lado(Lado::Destino, u"bebdCodPais"_s), lado(Lado::Destino, u"bebdCodPais"_s)};
    c.principal = m_tabla;
    c.cliente = m_contexto.cliente;
    c.agenciaCargo = m_contexto.agenciaCargo;
    // Fixed answers: the block is told it is inserting whatever the operation shown, and that no
    // destination is kept.
    c.insertando = [] { return true; };
    c.destinoConservado = [] { return false; };
    c.pagosAduana = [] {};
    c.avisosDirHab = [this](bool remitente) {
        // The notices callback is optional, so it is tested before the call.
        if (m_contexto.avisosDireccion)
            m_contexto.avisosDireccion(remitente);
    };
    c.propuestaAvisos = [](bool, bool, TStructCliDirHab&) {};
    c.reglaDocumentos = [](int) {};
    c.hintAgencia = [](Bloque, const QString&) {};
    c.reglas.origenEnRed = true;
    c.reglas.observacionesPorBloque = true;
    c.reglas.callesAlEscribir = true;
    return c;
}

// The address block holds a pointer to its table, so it is rebuilt when the shown row moves to
// another table and kept when the table is the same.
void DireccionesRecFija::AsignaTablas()
{
    MemTable* tabla = &m_recfija.Tabla();
    if (m_bloques && tabla == m_tabla)
        return;
    // Set before contexto() runs, which hands this pointer to the new block.
    m_tabla = tabla;
    delete m_bloques.data();
    m_bloques = new DireccionesFormulario(m_recfija.Consultas(), m_recfija.Mantenimientos().tbCliDirHab, contexto());
}

void DireccionesRecFija::PasoMostrar()
{
    // Must come first, as m_bloques is null until the tables are assigned.
    AsignaTablas();
    m_bloques->Arma();
    m_bloques->RecuerdaFiltroDirHab();
}

void DireccionesRecFija::Cierra()
{
    // Closing before the form was ever shown does nothing.
    if (!m_bloques)
        return;
    m_bloques->RestauraFiltroDirHab();
    m_bloques->ConservaDesplegables(m_ventana, VentanaPrincipal());
}

bool DireccionesRecFija::TeclaPrevia(const QKeyEvent& key)
{
    // Without an address block the answer is false, so the key is not taken here.
    return m_bloques && m_bloques->TeclaPrevia(key);
}

void DireccionesRecFija::Crea(ComandosFormulario&)
{
    // Ties a code field's exit and its list button to two member functions of this object.
    const auto conecta = [this](const QString& nombre, void (DireccionesRecFija::*salida)(), void (DireccionesRecFija::*lista)()) {
        ConectaCodigo(m_ventana, *qobject_cast<widgets::ButtonEdit*>(Control(nombre)), [this, salida] { (this->*salida)(); },
                      [this, lista] { (this->*lista)(); });
    };
    conecta(u"bebdCodAgeOri"_s, &DireccionesRecFija::bebdCodAgeOriExit, &DireccionesRecFija::bebdCodAgeOriPropertiesButtonClick);
    conecta(u"bebdCodAgeDes"_s, &DireccionesRecFija::bebdCodAgeDesExit, &DireccionesRecFija::bebdCodAgeDesPropertiesButtonClick);
    conecta(u"bebdCodPais"_s, &DireccionesRecFija::bebdCodPaisExit, &DireccionesRecFija::bebdCodPaisPropertiesButtonClick);
    for (Lado l : {Lado::Origen, Lado::Destino}) {
        auto* marca = qobject_cast<widgets::CheckBox*>(Control(u"chbdbModAge"_s + sufijo(l)));
        // clicked fires only on a user's click, whereas toggled would also fire when the box is
        // set from the row.
        connect(marca, &QCheckBox::clicked, this, [this, l] { TfFormBase::EjecutaComando([this, l] { MuestraAgencia(l); }); });
    }
    connect(&m_recfija, &RecFijaMostrada::edicionCambiada, this, [this] { sigueEdicion(); });
    sigueEdicion();
}

// The order matters: the loop enables or disables the whole recipient, then MuestraAgencia and
// ConfiguraPais narrow the branch and country controls. Run earlier, their result would be
// overwritten by the loop.
void DireccionesRecFija::sigueEdicion()
{
    const bool editando = m_recfija.Editando();
    m_origen->setEnabled(editando);
    m_destino->setEnabled(editando);
    for (const QString& n : ControlesDestinatario())
        if (QWidget* w = Control(n))
            w->setEnabled(!m_recfija.Tralvo());
    // Tralvo's rows have no notices.
    for (const QString& n : {u"bAvisosRem"_s, u"bAvisosDes"_s})
        Control(n)->setVisible(!m_recfija.Tralvo());
    MuestraAgencia(Lado::Origen);
    MuestraAgencia(Lado::Destino);
    ConfiguraPais();
}

// Shows one of the two branch codes and looks up its name. With B_MOD_AGE_ORI set, bebdCodAgeOri
// is visible and edCodAgeOriCan hidden; without it, the reverse.
void DireccionesRecFija::MuestraAgencia(Lado lado)
{
    const QString s = sufijo(lado);
    const bool f = forzada(lado);
    QLineEdit* almacenada = edit(u"bebdCodAge"_s + s);
    QLineEdit* derivada = edit(u"edCodAge"_s + s + u"Can"_s);
    QLineEdit* nombre = edit(u"edCodAge"_s + s);
    almacenada->setVisible(f);
    derivada->setVisible(!f);
    // A Tralvo destination stays disabled even when its branch is forced, in line with the rest of
    // the recipient.
    const bool habilita = f && !(lado == Lado::Destino && m_recfija.Tralvo());
    nombre->setEnabled(habilita);
    Control(u"lbCodAge"_s + s)->setEnabled(habilita);
    // Cleared before the returns below, so no row or an empty code leaves no stale name.
    nombre->clear();
    if (!m_recfija.ConFila())
        return;
    QLineEdit* visible = f ? almacenada : derivada;
    if (visible->text().isEmpty())
        return;
    // A derived code that is not found is dropped, so AgenciaDerivada returns empty for it. A
    // forced code belongs to the row and is left for the user to see.
    if (!ValidaCodigoEdits(m_recfija.Consultas().tbConsAgencias, {core::Variant(visible->text())}, u"V_COD"_s, QString(), true, {nombre},
                           {u"V_NOM"_s})
        && !f)
        derivada->clear();
}

// Resolves the branch from the row's address for each side that does not force one. If only the
// origin is forced, just the destination is calculated. Names are not refreshed here; that takes a
// later MuestraAgencia.
void DireccionesRecFija::CalculaAgenciasDerivadas()
{
    if (!m_recfija.ConFila() || !m_bloques)
        return;
    m_bloques->PreparaCallejero();
    TfcdmConsultas& c = m_recfija.Consultas();
    for (Lado l : {Lado::Origen, Lado::Destino}) {
        if (forzada(l))
            continue;
        const QString s = l == Lado::Origen ? u"_ORI"_s : u"_DES"_s;
        // The destination passes its country code and no countries table. The origin has no
        // country, so it passes an empty one, with the countries table if that is open.
        const QString pais = l == Lado::Origen ? QString() : m_recfija.Valor(u"V_COD_PAIS"_s);
        const DireccionResuelta r =
            ResuelveDireccion(m_recfija.Valor(u"V_CP"_s + s), m_recfija.Valor(u"V_POB"_s + s), m_recfija.Valor(u"V_DIR"_s + s),
                              m_recfija.Valor(u"V_NUM"_s + s), pais, c.tbConsPoblaCP, c.tbConsCallesCP,
                              l == Lado::Origen && c.tbConsPaises.isActive() ? &c.tbConsPaises : nullptr);
        // Written whatever the result, so a code derived from an earlier address does not survive.
        setAgenciaDerivada(l, r.agencia);
    }
}

void DireccionesRecFija::ConfiguraPais()
{
    bool internacional = false;
    if (!m_recfija.Tralvo()) {
        const QString tipo = m_recfija.Valor(u"V_COD_TIPO_SERV"_s);
        MemTable& tipos = m_recfija.Consultas().tbConsTipoServ;
        // The order of the conditions matters: locate places the table on the service type, and
        // Marca then reads the flag from that record. An empty type, a closed table or an unknown
        // code counts as not international.
        internacional = !tipo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(tipo))
                        && Marca(tipos, u"B_INTERNACIONAL"_s);
    }
    for (const QString& n : {u"lbCodPais"_s, u"bebdCodPais"_s, u"edCodPais"_s})
        Control(n)->setEnabled(internacional);
    // This changes the row as well as the controls: moving from an international service to a
    // domestic one empties V_COD_PAIS.
    if (!internacional) {
        Escribe(m_recfija.Tabla(), u"V_COD_PAIS"_s, QString());
        edit(u"edCodPais"_s)->clear();
    }
}

void DireccionesRecFija::PreparaDesplegables()
{
    // Needs the address block, and applies only to sessions whose AgenciaCanaliza is set.
    if (!m_bloques || !SesionActiva.AgenciaCanaliza)
        return;
    for (const QString& n : {u"bebdNomOri"_s, u"bebdPobOri"_s, u"bebdDirOri"_s})
        m_bloques->MuestraDesplegableDireccion(edit(n), false);
    // The postcode gets true and then false, so all four origin edits end on false.
    m_bloques->MuestraDesplegableDireccion(edit(u"bebdCPOri"_s), true);
    m_bloques->MuestraDesplegableDireccion(edit(u"bebdCPOri"_s), false);
}

// None of these boxes has a column, so a change of row would leave them as they were. The derived
// codes go too and must be calculated again before their names can be shown.
void DireccionesRecFija::LimpiaDescripciones()
{
    for (const QString& n : {u"edCodAgeOri"_s, u"edCodAgeDes"_s, u"edCodAgeOriCan"_s, u"edCodAgeDesCan"_s, u"edCodPais"_s})
        edit(n)->clear();
}

// Made afresh for each event. The table is given as a function, so the rule works on the one shown
// at that moment.
ReglaAgencia DireccionesRecFija::reglaAgencia(Lado lado)
{
    const QString s = sufijo(lado);
    return ReglaAgencia({m_ventana, m_recfija.Consultas().tbConsAgencias, [this]() -> MemTable& { return m_recfija.Tabla(); },
                         lado == Lado::Origen ? u"V_COD_AGE_ORI"_s : u"V_COD_AGE_DES"_s, edit(u"bebdCodAge"_s + s), edit(u"edCodAge"_s + s),
                         QString::fromUtf16(AgenciasActivas)});
}

void DireccionesRecFija::bebdCodAgeOriExit()
{
    // No result from Salida counts as no change. The courier is tied to the origin branch, so a
    // change while modifying a row that has one removes it; other operations keep it.
    if (reglaAgencia(Lado::Origen).Salida().value_or(false) && m_recfija.Operacion() == OperacionRecFija::Edicion
        && !m_recfija.Valor(u"V_COD_REP"_s).isEmpty() && m_contexto.quitaRepartidor)
        m_contexto.quitaRepartidor();
}

void DireccionesRecFija::bebdCodAgeOriPropertiesButtonClick()
{
    ReglaAgencia regla = reglaAgencia(Lado::Origen);
    if (!regla.Lista())
        return;
    // Asked before setStrContenido replaces the contents of the window the rule works with.
    const bool cambiada = regla.Cambiado();
    m_ventana.setStrContenido(regla.Codigo());
    if (cambiada && m_recfija.Operacion() == OperacionRecFija::Edicion && !m_recfija.Valor(u"V_COD_REP"_s).isEmpty()
        && m_contexto.quitaRepartidor)
        m_contexto.quitaRepartidor();
}

void DireccionesRecFija::bebdCodAgeDesExit()
{
    // The result is not needed, since no courier depends on the destination branch.
    reglaAgencia(Lado::Destino).Salida();
}

void DireccionesRecFija::bebdCodAgeDesPropertiesButtonClick()
{
    ReglaAgencia regla = reglaAgencia(Lado::Destino);
    if (regla.Lista())
        m_ventana.setStrContenido(regla.Codigo());
}

void DireccionesRecFija::cambioPais()
{
    // Choosing a country forces the destination's branch, so the one stored in V_COD_AGE_DES is
    // shown in place of the derived one. The flag is written first because MuestraAgencia reads
    // it.
    Escribe(m_recfija.Tabla(), u"B_MOD_AGE_DES"_s, true);
    MuestraAgencia(Lado::Destino);
}

void DireccionesRecFija::bebdCodPaisExit()
{
    // Kept before the rule runs, to compare with the country the row ends up with. Going from
    // empty to FR forces the branch; leaving FR unchanged or emptying it does not.
    const QString antes = m_ventana.strContenido();
    ReglaPais({m_ventana, m_recfija.Consultas().tbConsPaises, m_recfija.Consultas().tbConsAgencias,
               [this]() -> MemTable& { return m_recfija.Tabla(); }, edit(u"bebdCodPais"_s), edit(u"edCodPais"_s), u"V_COD_AGE_DES"_s,
               edit(u"edCodAgeDes"_s)})
        .Salida();
    if (m_recfija.Valor(u"V_COD_PAIS"_s) != antes && !m_recfija.Valor(u"V_COD_PAIS"_s).isEmpty())
        cambioPais();
}

void DireccionesRecFija::bebdCodPaisPropertiesButtonClick()
{
    // An accepted choice from the list forces the branch without comparing it with the previous
    // country.
    if (ReglaPais({m_ventana, m_recfija.Consultas().tbConsPaises, m_recfija.Consultas().tbConsAgencias,
                   [this]() -> MemTable& { return m_recfija.Tabla(); }, edit(u"bebdCodPais"_s), edit(u"edCodPais"_s), u"V_COD_AGE_DES"_s,
                   edit(u"edCodAgeDes"_s)})
            .Lista())
        cambioPais();
}

/*
 * Builds the header panel, binds its editors to the service's row and handles code entry in the
 * department, priority and vehicle boxes. The constructor creates and binds the controls; Crea
 * then attaches the exit and list handlers, which share one table of lookups. Both handlers leave
 * the row alone unless it is being edited. The name boxes are not bound to the row, so
 * MuestraDescripciones has to refill them when another service is shown.
 */
#include "invoicing/services/CabeceraServicio.h"

#include "base/appGlobales.h"
#include "data/LookupOperations.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ReglasCampos.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

QLabel* etiquetaCabeceraServicio(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// Gives the editor its object name, which is what the key help rules and the system names of the
// controls go by.
template <class Editor>
Editor* editorCabeceraServicio(QWidget* padre, const QString& nombre)
{
    auto* e = new Editor(padre);
    e->setObjectName(nombre);
    return e;
}

} // namespace

// The window and the model are kept by reference, so both must outlive the panel. Editors made
// here have the panel as parent and Qt deletes them with it.
CabeceraServicio::CabeceraServicio(TfFormBase& ventana, ServicioMostrado& servicio, widgets::DataSource& fuente, QWidget* padre)
    : QWidget(padre), m_ventana(ventana), m_servicio(servicio)
{
    setObjectName(nombreSistemaCabecera(Nombre));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    // Puts a code box on row f: the label in column col, and the code with its stretching name box
    // together in col + 1. Repartidor at (0, 2) therefore fills columns 2 and 3.
    const auto fila = [&](CampoCodigo* c, int f, int col) {
        g->addWidget(c->etiqueta(), f, col);
        auto* h = new QHBoxLayout;
        h->addWidget(c->codigo());
        h->addWidget(c->descripcion(), 1);
        g->addLayout(h, f, col + 1);
    };
    Cliente = new CampoCodigo(*this, *this, u"CodCli"_s, u"Cliente"_s);
    Departamento = new CampoCodigo(*this, *this, u"CodCliDep"_s, u"Departamento"_s);
    ClienteOpen = new CampoCodigo(*this, *this, u"CodCliOpen"_s, u"Cód. cliente open"_s);
    TipoServicio = new CampoCodigo(*this, *this, u"CodTipoServ"_s, u"Tipo servicio"_s);
    Vehiculo = new CampoCodigo(*this, *this, u"CodVeh"_s, u"Vehículo"_s);
    Prioridad = new CampoCodigo(*this, *this, u"CodPrior"_s, u"Prioridad"_s);
    Repartidor = new CampoCodigo(*this, *this, u"CodRep"_s, u"Repartidor"_s);
    fila(Cliente, 0, 0);
    fila(Departamento, 1, 0);
    fila(ClienteOpen, 2, 0);
    fila(TipoServicio, 3, 0);
    fila(Vehiculo, 4, 0);
    fila(Prioridad, 5, 0);
    fila(Repartidor, 0, 2);
    // Only the widgets are hidden: both boxes are still bound below, so they keep following their
    // columns in the row.
    for (CampoCodigo* oculto : {ClienteOpen, TipoServicio})
        for (QWidget* w : oculto->controles())
            w->hide();

    cdeFecha = editorCabeceraServicio<widgets::DateEdit>(this, nombreSistemaCabecera(Fecha));
    g->addWidget(etiquetaCabeceraServicio(this, u"lbFecha"_s, u"Fecha"_s), 6, 0);
    g->addWidget(cdeFecha, 6, 1, Qt::AlignLeft);
    // Takes ini and fin as references to the member pointers, so each call fills two members. The
    // suffix completes the object names: "Mann" gives tedHoraIniMann and tedHoraFinMann.
    const auto horario = [&](int f, const QString& nombre, const QString& texto, widgets::TimeEdit*& ini, widgets::TimeEdit*& fin,
                             const QString& sufijo) {
        ini = editorCabeceraServicio<widgets::TimeEdit>(this, u"tedHoraIni"_s + sufijo);
        fin = editorCabeceraServicio<widgets::TimeEdit>(this, u"tedHoraFin"_s + sufijo);
        auto* h = new QHBoxLayout;
        h->addWidget(ini);
        h->addWidget(new QLabel(u"a"_s, this));
        h->addWidget(fin);
        h->addWidget(new QLabel(u"h"_s, this));
        h->addStretch(1);
        g->addWidget(etiquetaCabeceraServicio(this, nombre, texto), f, 0);
        g->addLayout(h, f, 1);
    };
    horario(7, u"lbMann"_s, u"Mañana"_s, tedHoraIniMann, tedHoraFinMann, u"Mann"_s);
    horario(8, u"lbTarde"_s, u"Tarde"_s, tedHoraIniTarde, tedHoraFinTarde, u"Tarde"_s);

    edRef = editorCabeceraServicio<widgets::TextEdit>(this, u"edRef"_s);
    edTlf = editorCabeceraServicio<widgets::TextEdit>(this, u"edTlf"_s);
    mmObs = editorCabeceraServicio<widgets::Memo>(this, nombreSistemaCabecera(Obs));
    mmObs->setMaximumHeight(60);
    g->addWidget(etiquetaCabeceraServicio(this, u"lbRef"_s, u"Ref."_s), 1, 2);
    g->addWidget(edRef, 1, 3);
    g->addWidget(etiquetaCabeceraServicio(this, u"lbTlf"_s, u"Teléfono"_s), 2, 2);
    g->addWidget(edTlf, 2, 3);
    g->addWidget(etiquetaCabeceraServicio(this, u"lbObs"_s, u"Obs."_s), 3, 2);
    // The remark spans rows 3 and 4 of column 3, which is why the two flags go on row 5.
    g->addWidget(mmObs, 3, 3, 2, 1);
    chkFactManRep = new widgets::CheckBox(u"Facturar man. rep."_s, this);
    chkFactManRep->setObjectName(nombreSistemaCabecera(FactManRep));
    chkCompleto = new widgets::CheckBox(u"Completo"_s, this);
    chkCompleto->setObjectName(nombreSistemaCabecera(Completo));
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkFactManRep);
    marcas->addWidget(chkCompleto);
    marcas->addStretch(1);
    g->addLayout(marcas, 5, 3);
    cdeFechaAlta = editorCabeceraServicio<widgets::DateEdit>(this, u"cdeFechaAlta"_s);
    tedHoraAlta = editorCabeceraServicio<widgets::TimeEdit>(this, u"tedHoraAlta"_s);
    edCodUsuAlta = editorCabeceraServicio<widgets::TextEdit>(this, u"edCodUsuAlta"_s);
    edCodUsuAlta->hide();
    auto* alta = new QHBoxLayout;
    alta->addWidget(cdeFechaAlta);
    alta->addWidget(etiquetaCabeceraServicio(this, u"lbHoraAlta"_s, u"Hora alta"_s));
    alta->addWidget(tedHoraAlta);
    alta->addStretch(1);
    g->addWidget(etiquetaCabeceraServicio(this, u"lbFechaAlta"_s, u"Fecha alta"_s), 6, 2);
    g->addLayout(alta, 6, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The creation date and time boxes share the column D_FEC_HORA_ALTA, each showing its own part
    // of the one stamp.
    const std::pair<widgets::Editor*, QString> enlaces[]{
        {Cliente->codigo(), u"V_COD_CLI"_s},         {Departamento->codigo(), u"V_COD_CLI_DEP"_s},
        {ClienteOpen->codigo(), u"V_COD_CLI_OPEN"_s}, {TipoServicio->codigo(), u"V_COD_TIPO_SERV"_s},
        {Vehiculo->codigo(), u"V_COD_VEH"_s},         {Prioridad->codigo(), u"V_COD_PRIOR"_s},
        {Repartidor->codigo(), u"V_COD_REP"_s},       {cdeFecha, u"D_FECHA"_s},
        {tedHoraIniMann, u"SD_HORA_INI_MANN"_s},      {tedHoraFinMann, u"SD_HORA_FIN_MANN"_s},
        {tedHoraIniTarde, u"SD_HORA_INI_TARDE"_s},    {tedHoraFinTarde, u"SD_HORA_FIN_TARDE"_s},
        {edRef, u"V_REF"_s},                          {edTlf, u"V_TLF"_s},
        {mmObs, u"V_OBS"_s},                          {chkFactManRep, u"B_FACT_MAN_REP"_s},
        {chkCompleto, u"B_COMPLETO"_s},               {cdeFechaAlta, u"D_FEC_HORA_ALTA"_s},
        {tedHoraAlta, u"D_FEC_HORA_ALTA"_s},          {edCodUsuAlta, u"V_COD_USU_ALTA"_s}};
    for (const auto& [editor, campo] : enlaces)
        fuente.bind(editor, campo);
    // The server's columns: shown, never written back.
    for (widgets::Editor* soloMuestra : {static_cast<widgets::Editor*>(Cliente->codigo()), static_cast<widgets::Editor*>(Repartidor->codigo()),
                                         static_cast<widgets::Editor*>(cdeFechaAlta), static_cast<widgets::Editor*>(tedHoraAlta),
                                         static_cast<widgets::Editor*>(edCodUsuAlta)})
        soloMuestra->dataLink()->setReadOnly(true);
}

CabeceraServicio::~CabeceraServicio() = default;

QString CabeceraServicio::nombreSistemaCabecera(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// Crea hooks up just the boxes listed here. A box added to the list also needs its own branch in
// tablaDe, or its code would be looked up among the customers.
QList<CabeceraServicio::Busqueda> CabeceraServicio::busquedas() const
{
    return {{Departamento, u"V_COD_CLI_DEP"_s, u"V_NOM"_s, u"TfManConsCliDepSincFactu"_s},
            {Prioridad, u"V_COD_PRIOR"_s, u"V_DES"_s, u"TfManConsPrioridadesSincFactu"_s},
            {Vehiculo, u"V_COD_VEH"_s, u"V_DES"_s, u"TfManConsVehiculosSincFactu"_s}};
}

// Any box without a branch of its own, Cliente included, falls through to the customers table.
MemTable& CabeceraServicio::tablaDe(const CampoCodigo* campo) const
{
    const TablasServicio& t = m_servicio.Tablas();
    if (campo == Departamento)
        return t.consCliDep;
    if (campo == Prioridad)
        return t.consPrioridades;
    if (campo == Vehiculo)
        return t.consVehiculos;
    if (campo == Repartidor)
        return t.consRepartidores;
    return t.consClientes;
}

void CabeceraServicio::Crea()
{
    // The lambdas copy b, because the list returned by busquedas() and the loop variable are gone
    // by the time a handler runs.
    for (const Busqueda& b : busquedas())
        reglascampos::ConectaCodigo(*this, *b.campo->codigo(), [this, b] { salida(b); }, [this, b] { lista(b); });
}

void CabeceraServicio::salida(const Busqueda& b)
{
    // A text equal to the one the window remembers needs no new lookup, so passing through a box
    // leaves the row as it is.
    if (b.campo->codigo()->text() == m_ventana.strContenido())
        return;
    // With the table closed or in browse state there is no edit in progress to receive the code.
    MemTable& cabecera = m_servicio.TablaRegistro();
    if (!cabecera.isActive() || cabecera.state() == MemTable::State::Browse)
        return;
    // The code goes in without surrounding blanks, so " A1 " is looked up as "A1". For the
    // department box, V_COD is paired with the header's V_COD_CLI_DEP and V_NOM with the name box.
    ValidaCodigoTabla(tablaDe(b.campo), &cabecera, {core::Variant(b.campo->codigo()->text().trimmed())}, u"V_COD"_s, QString(), true,
                      {u"V_COD"_s}, {b.campoCabecera}, {b.campo->descripcion()}, {b.columnaNombre});
}

void CabeceraServicio::lista(const Busqueda& b)
{
    MemTable& cabecera = m_servicio.TablaRegistro();
    if (!cabecera.isActive() || cabecera.state() == MemTable::State::Browse)
        return;
    // When the list reports a choice, the box's new text is remembered in the window. The
    // comparison at the start of salida then finds no change on leaving the box, and the chosen
    // code is not validated a second time.
    if (reglascampos::EjecutaLista(b.lista, &cabecera, {u"V_COD"_s}, {b.campoCabecera}, {b.columnaNombre}, {b.campo->descripcion()},
                                   b.columnaNombre, QString(), true, m_ventana.NomMenu(), m_ventana.CaptionMenu()))
        m_ventana.setStrContenido(b.campo->codigo()->text());
}

void CabeceraServicio::MuestraDescripciones(bool limpiar)
{
    // The two hidden code boxes are left out, so their name boxes are not filled here.
    const std::pair<CampoCodigo*, QString> nombres[]{{Cliente, u"V_NOM"_s},
                                                     {Departamento, u"V_NOM"_s},
                                                     {Vehiculo, u"V_DES"_s},
                                                     {Repartidor, u"V_NOM"_s},
                                                     {Prioridad, u"V_DES"_s}};
    for (const auto& [campo, columna] : nombres) {
        // A blank code clears the name as well; otherwise the name of the service shown before
        // would stay beside an empty box.
        if (limpiar || campo->codigo()->text().trimmed().isEmpty())
            campo->descripcion()->clear();
        else
            campo->Describe(tablaDe(campo), columna);
    }
}

// The panel is switched first and the fixed boxes afterwards, one by one. Qt keeps a child that
// was disabled explicitly disabled when its parent is enabled, so these boxes stay off in both
// states. With habilitado true and a department login, the department box is off while the vehicle
// box remains usable.
void CabeceraServicio::setHabilitado(bool habilitado)
{
    setEnabled(habilitado);
    Cliente->setHabilitado(false);
    Repartidor->setHabilitado(false);
    cdeFechaAlta->setEnabled(false);
    tedHoraAlta->setEnabled(false);
    Departamento->setHabilitado(habilitado && SesionActiva.TipoLogin != LoginKind::Department);
}

QList<QWidget*> CabeceraServicio::Controles() const
{
    QList<QWidget*> c;
    // The hidden code boxes are part of the list; the hidden box of the creating user is not.
    for (CampoCodigo* campo : {Cliente, Departamento, ClienteOpen, TipoServicio, Vehiculo, Prioridad, Repartidor})
        c << campo->controles();
    c << cdeFecha << tedHoraIniMann << tedHoraFinMann << tedHoraIniTarde << tedHoraFinTarde << edRef << edTlf << mmObs << chkFactManRep
      << chkCompleto << cdeFechaAlta << tedHoraAlta;
    return c;
}

// Like the three getters below, reads what the name box shows and not the lookup table, so the
// text is empty until MuestraDescripciones or a lookup has filled the box.
QString CabeceraServicio::NombreCliente() const
{
    return Cliente->descripcion()->text();
}

QString CabeceraServicio::NombreDepartamento() const
{
    return Departamento->descripcion()->text();
}

QString CabeceraServicio::DescripcionVehiculo() const
{
    return Vehiculo->descripcion()->text();
}

QString CabeceraServicio::NombreRepartidor() const
{
    return Repartidor->descripcion()->text();
}

} // namespace facturacion

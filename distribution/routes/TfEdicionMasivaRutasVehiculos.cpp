/*
 * Collects one set of values in a modal window and writes it into the vehicles table it was given.
 * The caller sets the side and the permission with setLado, then shows the window; FormShow blanks
 * the fields and picks the panels that apply. Accepting runs Valores, which checks the amounts,
 * and hands the result to AplicaEdicionMasiva along with side and permission. The table is held by
 * reference, so it must outlive the window.
 */
#include "distribution/routes/TfEdicionMasivaRutasVehiculos.h"

#include "base/gorbSistema.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Applied in Valores, since the memo gets no limit of its own when it is built.
constexpr int longitudObservaciones = 250;

widgets::CurrencyEdit* importeMasivo(QWidget* padre, const QString& nombre)
{
    auto* edit = new widgets::CurrencyEdit(padre);
    edit->setObjectName(nombre);
    edit->setDisplayFormat(u",0.00 €"_s);
    return edit;
}

widgets::TimeEdit* horaMasiva(QWidget* padre, const QString& nombre)
{
    auto* edit = new widgets::TimeEdit(padre);
    edit->setObjectName(nombre);
    edit->setDisplayFormat(u"hh:mm"_s);
    return edit;
}

// The length limit sits in the editor itself, so Valores can take these texts uncut.
widgets::TextEdit* textoMasivo(QWidget* padre, const QString& nombre, int longitud)
{
    auto* edit = new widgets::TextEdit(padre);
    edit->setObjectName(nombre);
    edit->setMaxLength(longitud);
    return edit;
}

} // namespace

TfEdicionMasivaRutasVehiculos::TfEdicionMasivaRutasVehiculos(dataset::MemTable& vehiculos, QWidget* parent)
    : TfFormBase(parent), m_vehiculos(vehiculos)
{
    setObjectName(u"fEdicionMasivaRutasVehiculos"_s);
    setWindowTitle(u"Edición masiva rutas vehículos"_s);
    setModal(true);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    pnSalida = new QFrame(contenido);
    pnSalida->setObjectName(u"pnSalida"_s);
    auto* salida = new QFormLayout(pnSalida);
    edCodFactu = textoMasivo(pnSalida, u"edCodFactu"_s, 15);
    // This label and the cost one are kept as members so that CompruebaPermisos can hide them
    // together with their editors; hiding the editor alone would leave a caption with nothing
    // beside it.
    lbCodFactu = new QLabel(u"Cód. Facturación"_s, pnSalida);
    salida->addRow(lbCodFactu, edCodFactu);
    ceCoste = importeMasivo(pnSalida, u"ceCoste"_s);
    lbCoste = new QLabel(u"Coste"_s, pnSalida);
    salida->addRow(lbCoste, ceCoste);
    ceCapacidad = importeMasivo(pnSalida, u"ceCapacidad"_s);
    salida->addRow(u"Capacidad"_s, ceCapacidad);
    ceCapacidadSalida = importeMasivo(pnSalida, u"ceCapacidadSalida"_s);
    salida->addRow(u"Capacidad salida"_s, ceCapacidadSalida);
    teHoraSalPrevista = horaMasiva(pnSalida, u"teHoraSalPrevista"_s);
    salida->addRow(u"Hora salida prevista"_s, teHoraSalPrevista);
    teHoraSalida = horaMasiva(pnSalida, u"teHoraSalida"_s);
    salida->addRow(u"Hora salida"_s, teHoraSalida);
    columna->addWidget(pnSalida);

    pnLlegada = new QFrame(contenido);
    pnLlegada->setObjectName(u"pnLlegada"_s);
    auto* llegada = new QFormLayout(pnLlegada);
    ceCapacidadLlegada = importeMasivo(pnLlegada, u"ceCapacidadLlegada"_s);
    llegada->addRow(u"Capacidad llegada"_s, ceCapacidadLlegada);
    edPrecinto = textoMasivo(pnLlegada, u"edPrecinto"_s, 15);
    llegada->addRow(u"Precinto"_s, edPrecinto);
    teHoraLlegPrevista = horaMasiva(pnLlegada, u"teHoraLlegPrevista"_s);
    llegada->addRow(u"Hora llegada prevista"_s, teHoraLlegPrevista);
    teHoraLlegada = horaMasiva(pnLlegada, u"teHoraLlegada"_s);
    llegada->addRow(u"Hora llegada"_s, teHoraLlegada);
    mObservaciones = new widgets::Memo(pnLlegada);
    mObservaciones->setObjectName(u"mObservaciones"_s);
    llegada->addRow(u"Observaciones"_s, mObservaciones);
    columna->addWidget(pnLlegada, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bAcepta);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    setContenido(contenido);
    // Accepting checks and writes, so it runs through EjecutaComando like the forms' other
    // commands; cancelling just closes.
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptarClick(); }); });
    connect(bCancela, &QPushButton::clicked, this, [this] { bCancelarClick(); });
}

TfEdicionMasivaRutasVehiculos::~TfEdicionMasivaRutasVehiculos() = default;

// Stores the values without touching the screen; the panels follow at the next FormShow. Called
// while the window is open, it would change what bAceptarClick passes on but not the fields on
// view.
void TfEdicionMasivaRutasVehiculos::setLado(rutasdiarias::Lado lado, bool admRutas)
{
    m_lado = lado;
    m_admRutas = admRutas;
}

// The billing code and the cost are for holders of the route administration permission. Hiding
// ceCoste also takes it out of the amounts Valores reads.
void TfEdicionMasivaRutasVehiculos::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    for (QWidget* w : std::initializer_list<QWidget*>{lbCodFactu, edCodFactu, lbCoste, ceCoste})
        w->setVisible(m_admRutas);
}

void TfEdicionMasivaRutasVehiculos::FormShow()
{
    TfFormBase::FormShow();
    // The same window can be shown again, so what was typed last time is wiped first; otherwise
    // old values would be written into the vehicles on the next accept.
    edCodFactu->clear();
    edPrecinto->clear();
    mObservaciones->clear();
    for (widgets::CurrencyEdit* importe : {ceCoste, ceCapacidad, ceCapacidadSalida, ceCapacidadLlegada})
        importe->setValue(0.0);
    // QTime(0, 0) is a valid midnight, not a null time, so an hour left alone reaches Valores as
    // 00:00.
    for (widgets::TimeEdit* hora : {teHoraSalPrevista, teHoraSalida, teHoraLlegPrevista, teHoraLlegada})
        hora->setTime(QTime(0, 0));
    // Each test excludes the opposite side. Origen gives departure true and arrival false, Destino
    // the reverse, and Otro passes both tests and shows both panels.
    const bool salida = m_lado != rutasdiarias::Lado::Destino;
    const bool llegada = m_lado != rutasdiarias::Lado::Origen;
    pnSalida->setVisible(salida);
    pnLlegada->setVisible(llegada);
    // Repeated at each showing because setLado may have changed the permission since the last one.
    CompruebaPermisos();
    // With a single panel the height is cut to suit it and the width is kept; with both panels the
    // size is left alone. Focus then goes to a capacity field of a visible panel, as the two
    // fields above ceCapacidad may be hidden.
    if (m_lado == rutasdiarias::Lado::Origen)
        resize(width(), 200);
    else if (m_lado == rutasdiarias::Lado::Destino)
        resize(width(), 250);
    (salida ? static_cast<QWidget*>(ceCapacidad) : ceCapacidadLlegada)->setFocus();
}

void TfEdicionMasivaRutasVehiculos::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString campos = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // Fields hidden at the moment get their help as well, so nothing has to be redone when the
    // side changes.
    for (QWidget* w : std::initializer_list<QWidget*>{edCodFactu, ceCoste, ceCapacidad, ceCapacidadSalida, teHoraSalPrevista, teHoraSalida,
                                                      ceCapacidadLlegada, edPrecinto, teHoraLlegPrevista, teHoraLlegada, mObservaciones})
        setAyudaTeclado(w, campos);
    setAyudaTeclado(bAcepta, u"[F12] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(bCancela, u"[Esc] Cancelar, [F12] Aceptar"_s);
}

// Gathers the fields into one structure without touching the vehicles. An unreadable amount ends
// it with no value, so the caller never gets a half-filled set.
std::optional<rutasdiarias::EdicionMasiva> TfEdicionMasivaRutasVehiculos::Valores()
{
    rutasdiarias::EdicionMasiva v;
    const std::pair<widgets::CurrencyEdit*, double*> importes[] = {
        {ceCoste, &v.coste}, {ceCapacidad, &v.capacidad}, {ceCapacidadSalida, &v.capacidadSalida}, {ceCapacidadLlegada, &v.capacidadLlegada}};
    for (const auto& [edit, destino] : importes) {
        // isVisibleTo asks whether the field would show if this window did, so it also works while
        // the window itself is hidden. For Origen the arrival panel is hidden, ceCapacidadLlegada
        // is skipped and v.capacidadLlegada keeps its initial value.
        if (!edit->isVisibleTo(this))
            continue;
        // A text that is no number is refused by the editor with its own message.
        if (!edit->acceptText()) {
            // Puts the user on the amount to correct.
            edit->setFocus();
            return std::nullopt;
        }
        // Read after acceptText, so text still being typed is included. An emptied field becomes
        // 0.0, the same as a typed zero.
        const core::Variant valor = edit->value();
        *destino = valor.isEmpty() ? 0.0 : valor.toDouble();
    }
    // These are copied without a visibility test: a field hidden since FormShow still holds the
    // blank or 00:00 set there, and the side goes to AplicaEdicionMasiva separately.
    v.codFactu = edCodFactu->text();
    v.horaSalPrevista = teHoraSalPrevista->time();
    v.horaSalida = teHoraSalida->time();
    v.precinto = edPrecinto->text();
    v.horaLlegPrevista = teHoraLlegPrevista->time();
    v.horaLlegada = teHoraLlegada->time();
    // Longer remarks are cut without a message: of 300 characters the first 250 are kept, while
    // 250 or fewer pass whole.
    v.observaciones = mObservaciones->toPlainText().left(longitudObservaciones);
    return v;
}

// All amounts are checked before the first vehicle is written. If one is refused the window stays
// open and the table is unchanged; accept comes last, so the window closes only after the values
// are in.
void TfEdicionMasivaRutasVehiculos::bAceptarClick()
{
    const std::optional<rutasdiarias::EdicionMasiva> valores = Valores();
    if (!valores)
        return;
    rutasdiarias::AplicaEdicionMasiva(m_vehiculos, *valores, m_lado, m_admRutas);
    accept();
}

// Nothing has been written before accepting, so there is nothing to undo here.
void TfEdicionMasivaRutasVehiculos::bCancelarClick()
{
    reject();
}

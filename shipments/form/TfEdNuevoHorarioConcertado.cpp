/*
 * Asks for the two times of an agreed window and hands them out through HoraInicio and HoraFin.
 * Both values are copied from the edits in done, and only on an accepted close that passes its
 * check, so a cancelled window leaves them as they were.
 */
#include "shipments/form/TfEdNuevoHorarioConcertado.h"

#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfEdNuevoHorarioConcertado::TfEdNuevoHorarioConcertado(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEdNuevoHorarioConcertado"_s);
    setWindowTitle(u"Nuevo horario concertado"_s);
    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    auto* horas = new QGridLayout;
    // Builds one labelled time edit in the given grid row. Wrapping lets the value step round past
    // its end instead of stopping there.
    const auto hora = [&](const QString& nombre, const QString& titulo, int fila) {
        auto* edit = new widgets::TimeEdit(contenido);
        edit->setObjectName(nombre);
        edit->setWrapping(true);
        edit->setValue(core::DateTime(0));
        auto* etiqueta = new QLabel(titulo, contenido);
        etiqueta->setBuddy(edit);
        horas->addWidget(etiqueta, fila, 0);
        horas->addWidget(edit, fila, 1);
        return edit;
    };
    teHoraEnvIni = hora(u"teHoraEnvIni"_s, u"Hora inicio"_s, 0);
    teHoraEnvFin = hora(u"teHoraEnvFin"_s, u"Hora fin"_s, 1);
    layout->addLayout(horas);
    AnadeBotonesAceptarCancelar(contenido, *layout, bAcepta, bCancela);
    setContenido(contenido);
    resize(300, 130);
}

TfEdNuevoHorarioConcertado::~TfEdNuevoHorarioConcertado() = default;

void TfEdNuevoHorarioConcertado::done(int result)
{
    if (result == QDialog::Accepted) {
        // Midnight stands for "not filled in": 00:00 in either edit is refused and the window
        // stays open, while 00:01 is accepted.
        const QTime cero(0, 0);
        if (teHoraEnvIni->value().time() == cero || teHoraEnvFin->value().time() == cero) {
            MuestraMensaje(rsgError, u"Las horas de inicio y fin son obligatorias"_s, MB_ICONINFORMATION, MB_OK);
            return;
        }
        m_horaInicio = teHoraEnvIni->value();
        m_horaFin = teHoraEnvFin->value();
    }
    TfFormBase::done(result);
}

void TfEdNuevoHorarioConcertado::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Accepting needs a profile whose right is exactly LE; it is set after the base's check so
    // that this rule decides.
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfEdNuevoHorarioConcertado::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (widgets::TimeEdit* edit : {teHoraEnvIni, teHoraEnvFin})
        setAyudaTeclado(edit, u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    setAyudaTeclado(bAcepta, u"[Intro] Aceptar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cancelar"_s);
}

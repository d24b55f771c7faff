/*
 * Holds the state of the delivery note on screen and reads its fields from the module's tables,
 * which it refers to but does not own. Numero, Subalbaran and GuardaTransito first ask ConFila, so
 * without a current row they give an empty text instead of reading a field.
 */
#include "invoicing/notes/form/AlbaranMostrado.h"

#include "data/TableOperations.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

AlbaranMostrado::AlbaranMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, TablasAlbaran tablas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre), m_tablas(tablas)
{
}

MemTable& AlbaranMostrado::TablaRegistro() const
{
    return m_tablas.albaranes;
}

bool AlbaranMostrado::Cargado() const
{
    return FilaGuardada(m_tablas.albaranes);
}

bool AlbaranMostrado::ConFila() const
{
    return TablaConFila(m_tablas.albaranes);
}

QString AlbaranMostrado::Numero() const
{
    return ConFila() ? Valor(u"V_ALBARAN"_s) : QString();
}

QString AlbaranMostrado::Subalbaran() const
{
    return ConFila() ? Valor(u"V_SUBALBARAN"_s) : QString();
}

void AlbaranMostrado::setModoDatos(TModoDatos modo)
{
    // The signal goes out even when the mode is unchanged, so its listeners must tolerate repeats.
    m_modoDatos = modo;
    Q_EMIT modoCambiado();
}

void AlbaranMostrado::GuardaTransito()
{
    // Keeps a copy, so later edits of V_TRANSITO do not move the value they are compared with.
    m_transitoAnterior = ConFila() ? Valor(u"V_TRANSITO"_s) : QString();
}

void AlbaranMostrado::setPermisosArticulo(bool franjaHoraria, bool horario)
{
    m_permiteFranjaHoraria = franjaHoraria;
    m_permiteHorario = horario;
}

} // namespace facturacion

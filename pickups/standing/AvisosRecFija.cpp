#include "pickups/standing/AvisosRecFija.h"

#include "framework/forms/FormImageLists.h"

namespace recfijas {

AvisosRecFija::AvisosRecFija(TModoAperturaRecFijas modo) : m_modo(modo)
{
}

void AvisosRecFija::Limpia()
{
    m_remSms = m_remEmail = m_desSms = m_desEmail = false;
}

AvisosRecFija::Iconos AvisosRecFija::ActualizaIconosAvisos(bool, const dataset::MemTable& recFija, const dataset::MemTable&,
                                                         const dataset::MemTable&)
{
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::CargaAvisosCliente(const dataset::MemTable*, bool, dataset::MemTable& recFija)
{
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::CargaAvisosDireccionHabitual(bool, const dataset::MemTable&, dataset::MemTable& recFija)
{
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::IconosDeAvisos(const dataset::MemTable& recFija) const
{
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::AbreAvisos(bool, TfFormBase&, dataset::MemTable& recFija, bool)
{
    return iconos(recFija);
}

AvisosRecFija::Iconos AvisosRecFija::iconos(const dataset::MemTable&) const
{
    return {m_modo != moaTralvoFijo, RemitenteSin, DestinatarioSin};
}

QPixmap ImagenAvisoRecFija(int imagen)
{
    return ImagenAvisos(imagen == AvisosRecFija::RemitenteCon || imagen == AvisosRecFija::DestinatarioCon);
}

} // namespace recfijas

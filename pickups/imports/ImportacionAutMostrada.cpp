/*
 * Ties the import's model to the session's refused-pickups table, so that the inherited record
 * handling and the loaded check both work on the same rows.
 */
#include "pickups/imports/ImportacionAutMostrada.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"

ImportacionAutMostrada::ImportacionAutMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre)
{
}

dataset::MemTable& ImportacionAutMostrada::TablaRegistro() const
{
    return m_mantenimientos.tbRecogidasNoImp;
}

bool ImportacionAutMostrada::Cargado() const
{
    return FilaGuardada(TablaRegistro());
}

/*
 * Maps a format name to one shared reader, matched exactly and case-sensitively.
 */
#include "framework/forms/LectoresPlantilla.h"

#include "framework/forms/LectorDelimitado.h"

const LectorPlantilla* LectorDeFormato(const QString& formato)
{
    static const LectorDelimitado delimitado;
    if (formato == u"CSV")
        return &delimitado;
    return nullptr;
}

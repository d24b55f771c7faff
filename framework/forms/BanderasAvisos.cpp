#include "framework/forms/BanderasAvisos.h"

QList<NoticeFlag> noticeFlags(NoticeParty party, std::optional<NoticeChannel> channel)
{
    QList<NoticeFlag> avisos;
    for (const NoticeFlag& f : FilasAvisosEnvio)
        if (f.party == party && (!channel || f.channel == *channel))
            avisos.append(f);
    return avisos;
}

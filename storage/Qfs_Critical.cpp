/*
 * Each call goes straight to the recursive mutex, which counts nested holds.
 */
#include "Qfs_Critical.h"

void TQfs_Critical::lock()
{
    m_mutex.lock();
}

void TQfs_Critical::unlock()
{
    m_mutex.unlock();
}

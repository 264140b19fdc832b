/*
 * Forwards each call to MainThreadObject, which owns the queue and the checks; Init creates its
 * host hidden and must run before the other two calls.
 */
#include "game/services/ToolsMainThread.h"

#include "game/services/MainThreadObject.h"

namespace Quarlow::Tools {

void MainThread::Init() { MainThreadObject::InitMainThread(false); }

void MainThread::ToUpdate(Utils::Action action) { MainThreadObject::ToUpdate(std::move(action)); }

void MainThread::ToRoutine(Engine::Routine routine) { MainThreadObject::ToRoutine(std::move(routine)); }

}  // namespace Quarlow::Tools

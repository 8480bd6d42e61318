#!/usr/bin/env python3
"""Fails on any #include of lib/ or platform/ that points up the layer table:
i18n < base < ui_kit, backend < shell < features < app, and platform below all of lib.
The math text engine sits in ui_kit/math but needs only platform/core. i18n, base and backend
build without widgets: of platform/ui they may include only its widget-free half. Each feature
is declared by the CMakeLists.txt in its folder (lib/<feature>/CMakeLists.txt). A feature reaches
another feature only through the headers in that feature's api/ folder (and its widget-free
part's, engine/api/), and only a feature its CMakeLists.txt lets it use (USES); an api/ header
includes no other header of its own feature. A feature's widget-free part (its engine/ folder,
declared with ENGINE) includes nothing of its feature's widget part, and nothing of another
feature's: a header it includes is not built (its .cpp beside it) in a widget part. No
widget-free code includes <QtWidgets/...>: Qt's include root would find the header even where Qt
Widgets is not linked. A feature with an engine/ folder says ENGINE (else the folder would build
with widgets). The features' USES go in no circle. The widget program in widgets_extension/ shares
nothing with the app but the payload format: it may include platform/core and, for the app's
fonts, platform/ui/text/app_fonts.h, and nothing of lib/.
Only the app (lib/app) reaches for a shared service: a shared instance (X::instance(...)), the
device (ui::device()), the clock (clock()), the media (media::media(), media::audioMedia()) or the
signed-in session (backend::currentUser...(), loggedIn()); the rest of lib/ is given what it uses.
Usage: check_layers.py [repository root]"""
import os
import re
import sys

LAYERS = {"i18n": 1, "base": 2, "ui_kit": 3, "backend": 3, "shell": 4, "app": 6}
FEATURE = 5
WIDGETS = "widgets_extension"
WIDGETS_MAY_INCLUDE = ("platform/core/", "platform/ui/text/app_fonts.h")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
# The layers that link no widgets, and the widget-free half of platform/ui (ivra_ui_core in
# platform/ui/CMakeLists.txt).
WIDGET_FREE = ("i18n", "base", "backend")
UI_CORE = (
    "platform/ui/device/",
    "platform/ui/navigation/location.",
    "platform/ui/navigation/route_state.h",
    "platform/ui/paint/path_measure.",
    "platform/ui/text/",
)
UI_WIDGETS = ("platform/ui/text/elide.",)
FEATURE_CALL = re.compile(r"ivra_add_feature\(\s*(\w+)([^)]*)\)")
# The rest of platform/ that builds without widgets, besides platform/ui's widget-free half.
PLATFORM_WIDGET_FREE = ("platform/core/", "platform/firebase/")
INSTANCE_CALL = re.compile(r"\b(\w+)::instance\(")
# A singleton's definition, "X &X::instance(...)": the file may call it. Qt's instances are not ours.
INSTANCE_DEFINITION = re.compile(r"^\w+\s*&\s*(\w+)::instance\(")
# The shared services reached by a free function; a member of the same name (x.clock()) is not one.
SERVICE_CALL = re.compile(
    r"(?<![\w.>:])(?:ivra::)?(?:ui::device|clock|(?:media::)?(?:media|audioMedia)"
    r"|(?:backend::)?(?:currentUser\w*|loggedIn))\(\)(?!\s*(?:const|override)\b)"
)
# A declaration or definition of one of those services: its own files may use it.
SERVICE_DEFINITION = re.compile(
    r"^(?!\s*return\b)(?:\[\[nodiscard\]\]\s*)?[\w:<>,&*\s]+[\s&*](?:\w+::)*"
    r"(?:device|clock|media|audioMedia|currentUser\w*|loggedIn)\(\)\s*(?:[;{]|$)"
)


def layer_of(path):
    """(layer name, rank) of a repository path, or None outside lib/ and platform/."""
    parts = path.split("/")
    if parts[0] == WIDGETS:
        return (WIDGETS, -1)
    if parts[0] == "platform":
        return ("platform", 0)
    if parts[0] != "lib" or len(parts) < 3:
        return None
    if parts[1:3] == ["ui_kit", "math"]:
        return ("math", 0)
    return (parts[1], LAYERS.get(parts[1], FEATURE))


def sources(root):
    for top in ("lib", "platform", WIDGETS):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, source, target):
    """The repository path an include names: beside the file first, then from lib/ and platform/
    (and widgets_extension/ for its own files)."""
    bases = [os.path.dirname(source), "lib", "platform"]
    if source.startswith(WIDGETS + "/"):
        bases.insert(1, WIDGETS)
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def is_feature_api(path):
    """Whether path is in a feature's api/ or its widget-free part's (engine/api/)."""
    parts = path.split("/")
    folder = parts[2:4] if parts[2:4] == ["engine", "api"] else parts[2:3]
    return parts[0] == "lib" and folder[-1:] == ["api"] and len(parts) > len(folder) + 2


def listed_after(words, keyword):
    """The words after keyword in an ivra_add_feature call, up to the next keyword."""
    listed = []
    if keyword in words:
        for word in words[words.index(keyword) + 1 :]:
            if word.isupper():
                break
            listed.append(word)
    return listed


def features(root):
    """Each feature's name -> (the features it may include, the folder of its widget-free part or
    None, its CMakeLists.txt), as the CMakeLists.txt in each feature's folder declares."""
    declared = {}
    for folder, _, names in sorted(os.walk(os.path.join(root, "lib"))):
        if "CMakeLists.txt" not in names or os.path.samefile(folder, os.path.join(root, "lib")):
            continue
        declaration = os.path.relpath(os.path.join(folder, "CMakeLists.txt"), root)
        with open(os.path.join(root, declaration), encoding="utf-8") as text:
            calls = FEATURE_CALL.findall(text.read())
        for name, arguments in calls:
            words = arguments.split()
            engine = os.path.dirname(declaration) + "/engine/" if "ENGINE" in words else None
            declared[name] = (set(listed_after(words, "USES")), engine, declaration)
    return declared


def in_engine(declared, path):
    """The feature whose widget-free part holds path, or None."""
    for name, (_, engine, _) in declared.items():
        if engine and path.startswith(engine):
            return name
    return None


def built_in_widget_part(root, declared, feature, header):
    """Whether the source beside header (its .cpp) builds in its feature's widget part."""
    source = os.path.splitext(header)[0] + ".cpp"
    return os.path.isfile(os.path.join(root, source)) and in_engine(declared, source) != feature


def engine_violation(root, src_name, target, source, declared):
    if in_engine(declared, source) != src_name:
        return None
    dst = layer_of(target)
    if not dst or dst[1] != FEATURE or not built_in_widget_part(root, declared, dst[0], target):
        return None
    if dst[0] == src_name:
        return f"the widget-free part of {src_name} may not use its widget part"
    return f"the widget-free part of {src_name} may use only the widget-free parts of other features"


def widget_free(declared, source):
    """Whether source builds in a target that links no widgets."""
    layer = layer_of(source)
    if not layer:
        return False
    if layer[0] in WIDGET_FREE + ("math",) or source.startswith("lib/onboarding/flow/"):
        return True
    if source.startswith(PLATFORM_WIDGET_FREE):
        return True
    if source.startswith(UI_CORE) and not source.startswith(UI_WIDGETS):
        return True
    return layer[1] == FEATURE and in_engine(declared, source) is not None


def circle(declared):
    """A circle of features that use each other, as a list of names, or None."""
    done, path = set(), []

    def walk(name):
        if name in path:
            return path[path.index(name) :] + [name]
        if name in done:
            return None
        path.append(name)
        for used in sorted(declared[name][0] if name in declared else ()):
            found = walk(used)
            if found:
                return found
        path.pop()
        done.add(name)
        return None

    for name in sorted(declared):
        found = walk(name)
        if found:
            return found
    return None


def violation(root, src, dst, target, source, declared):
    (src_name, src_rank), (dst_name, dst_rank) = src, dst
    if src_name in declared:
        why = engine_violation(root, src_name, target, source, declared)
        if why:
            return why
    if src_name == dst_name:
        if source.endswith(".h") and is_feature_api(source) and not is_feature_api(target):
            return "an api/ header may not include its feature's other headers"
        return None
    ui_widgets = target.startswith("platform/ui/") and (
        not target.startswith(UI_CORE) or target.startswith(UI_WIDGETS)
    )
    if src_name in WIDGET_FREE and ui_widgets:
        return f"{src_name} builds without widgets: of platform/ui it may include only the widget-free half"
    if src_name == WIDGETS:
        allowed = any(target.startswith(prefix) for prefix in WIDGETS_MAY_INCLUDE)
        return None if allowed else "widgets_extension may include only platform/core and the font registration"
    if dst_name == WIDGETS:
        return f"{src_name} may not include the widget program"
    if src_rank == dst_rank == FEATURE and is_feature_api(target):
        if src_name in declared and dst_name not in declared[src_name][0]:
            return f"{src_name} does not use {dst_name} in {declared[src_name][2]}"
        return None
    if src_name in ("platform", "math"):
        return None if dst_name == "platform" else f"{src_name} may include only platform/"
    if dst_rank > src_rank or (dst_rank == src_rank and dst_name != "math"):
        kind = "another feature" if src_rank == dst_rank == FEATURE else f"the {dst_name} layer"
        return f"{src_name} may not include {kind}"
    return None


def instance_calls(root, source):
    """How many shared instances source reaches for; a singleton's file may use its own."""
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
        lines = text.readlines()
    own = {match.group(1) for match in map(INSTANCE_DEFINITION.match, lines) if match}
    code = [line.split("//", 1)[0] for line in lines if not INSTANCE_DEFINITION.match(line)]
    instances = sum(1 for line in code for name in INSTANCE_CALL.findall(line) if name not in own and not name.startswith("Q"))
    if any(map(SERVICE_DEFINITION.match, code)):
        return instances
    return instances + sum(len(SERVICE_CALL.findall(line)) for line in code)


def instance_faults(root):
    faults = []
    for source in sorted(sources(root)):
        if not source.startswith("lib/") or source.startswith("lib/app/"):
            continue
        count = instance_calls(root, source)
        if count:
            faults.append(f"{source}: {count} calls of shared services: take the service at construction")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    faults = []
    declared = features(root)
    found = circle(declared)
    if found:
        faults.append(f"lib/: the features use each other in a circle: {' -> '.join(found)}")
    for name, (_, engine, declaration) in sorted(declared.items()):
        if not engine and os.path.isdir(os.path.join(root, os.path.dirname(declaration), "engine")):
            faults.append(f"{declaration}: {name} has an engine/ folder but no ENGINE: it would build with widgets")
    for source in sorted(sources(root)):
        src = layer_of(source)
        no_widgets = widget_free(declared, source)
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match and no_widgets and match.group(1).startswith("QtWidgets/"):
                    faults.append(f"{source}:{number}: includes <{match.group(1)}>: {source} builds without widgets")
                    continue
                target = match and resolve(root, source, match.group(1))
                dst = target and layer_of(target)
                why = dst and violation(root, src, dst, target, source, declared)
                if why:
                    faults.append(f"{source}:{number}: includes {target}: {why}")
    instances = instance_faults(root)
    for fault in faults + instances:
        print(fault)
    print(f"{len(faults)} includes against the layers, {len(instances)} faults in reaching for shared services")
    return 1 if faults or instances else 0


if __name__ == "__main__":
    sys.exit(main())

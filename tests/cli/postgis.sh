#!/bin/bash
# Tables of a PostGIS database as layers, against a real server: a private cluster in a scratch folder,
# reached only through its socket there, holds the bundled countries. The table reads as the same objects
# and draws the same picture as the shapefile and its GeoPackage; an environment keeps it by its connection
# text without the password; a password is never printed; a wrong table, a database without PostGIS and a
# stopped server give one clear line. Exits 77 (skipped) with the reason when no server can be had here.
# TUVO_TESTS_APP, when set, is the widget tests' program: its database cases run against the cluster too.
set -u
TUVO="$1"
TESTS_APP="${TUVO_TESTS_APP:-}"
DATA="$(cd "$(dirname "$0")/../../data" && pwd)"
source "$(dirname "$0")/common.bash"
cd "$out"
# Passwords come only from where each check gives them.
unset PGPASSWORD
export PGPASSFILE="$out/no-pgpass"

skip() {
    echo "postgis: SKIPPED: $*"
    exit 77
}

pgbin=/usr/lib/postgresql/15/bin
packages=(postgresql-15 postgresql-15-postgis-3 gdal-bin)
if command -v dpkg >/dev/null; then
    missing=()
    for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
    if [ ${#missing[@]} -gt 0 ]; then
        [ "$(id -u)" = 0 ] || skip "missing ${missing[*]}, and only root installs them"
        echo "postgis: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        { apt-get -o DPkg::Lock::Timeout=1200 update -q &&
            apt-get -o DPkg::Lock::Timeout=1200 install -y -q --no-install-recommends "${missing[@]}"; } >"$out/apt.log" 2>&1 ||
            skip "installing ${missing[*]} failed: $(tail -n 1 "$out/apt.log")"
    fi
fi
[ -x "$pgbin/initdb" ] && command -v ogr2ogr >/dev/null || skip "no PostgreSQL 15 in $pgbin or no ogr2ogr"

# The server refuses to run as root: the cluster then belongs to nobody, in a folder of its own.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tuvo-pg.XXXXXX") || skip "no scratch folder"
as_server() { "$@"; }
if [ "$(id -u)" = 0 ]; then
    chown nobody "$scratch"
    as_server() { (cd "$scratch" && runuser -u nobody -- "$@"); }
    as_server test -w "$scratch" || { rm -rf "$scratch"; skip "$scratch cannot be reached by the user nobody"; }
fi
data="$scratch/data"
stop_cluster() {
    [ -f "$data/postmaster.pid" ] && as_server "$pgbin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1
    rm -rf "$scratch"
}
trap 'stop_cluster; rm -rf "$out"' EXIT
trap 'exit 1' INT TERM HUP

# No TCP at all: the port only names the socket in the scratch folder.
port=$((40000 + RANDOM % 20000))
as_server "$pgbin/initdb" -D "$data" -U tuvo --auth=trust -E UTF8 --no-locale >"$scratch/initdb.log" 2>&1 ||
    skip "initdb failed: $(tail -n 1 "$scratch/initdb.log")"
# The user "reader" must give a password; everyone else is trusted.
printf 'local all reader scram-sha-256\nlocal all all trust\n' | as_server tee "$data/pg_hba.conf" >/dev/null
as_server "$pgbin/pg_ctl" -D "$data" -l "$scratch/server.log" -w -t 60 \
    -o "-k $scratch -p $port -c listen_addresses=''" start >/dev/null ||
    skip "the server does not start: $(tail -n 2 "$scratch/server.log" | tr '\n' ' ')"

sql() {
    local db="$1"
    shift
    "$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h "$scratch" -p "$port" -U tuvo -d "$db" -c "$*" >/dev/null
}
"$pgbin/createdb" -h "$scratch" -p "$port" -U tuvo world && "$pgbin/createdb" -h "$scratch" -p "$port" -U tuvo plain ||
    fail "createdb failed"
sql world "CREATE EXTENSION postgis" || skip "PostGIS cannot be created in the database"
sql world "CREATE TABLE notes (id int, body text)"
sql world "CREATE ROLE reader LOGIN PASSWORD 'Open-Sesame 7'; GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader" ||
    fail "the role reader cannot be made"
sql plain "CREATE TABLE things (id int)"
server="host=$scratch port=$port"
conn="PG:dbname=world $server user=tuvo"
world="$DATA/countries_50m.shp"
# Multi-polygons throughout, as PostGIS columns hold one type; the chains are the same.
for table in countries places; do
    source=$([ $table = countries ] && echo "$world" || echo "$DATA/places.shp")
    ogr2ogr -f PostgreSQL "$conn" "$source" -nln $table -nlt PROMOTE_TO_MULTI -lco GEOMETRY_NAME=geom \
        2>"$out/ogr2ogr.log" || fail "loading $table: $(head -n 1 "$out/ogr2ogr.log")"
done
sql world "GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader"

# The table is the shapefile: the same objects, points and titles.
"$TUVO" info --json "$world" "$conn" --table countries >tables.json || fail "info of the table: exit status $?"
python3 - tables.json <<'PY' || fail "the table differs from the shapefile"
import json, sys
shp, pg = json.load(open(sys.argv[1]))
assert (pg["store"], pg["name"]) == ("TEarthOGRReader", "countries"), (pg["store"], pg["name"])
assert pg["file"].startswith("PG:dbname=world"), pg["file"]
def objects(entry): return [(o["title"], o["closed"], o["mer"], o["chains"]) for o in entry["objects"]]
assert len(shp["objects"]) > 200
assert objects(pg) == objects(shp)
PY

# Without --table, every table with geometry is a layer; the one without is none.
"$TUVO" info --json "$conn" >all.json || fail "info of the database: exit status $?"
python3 -c '
import json, sys
names = sorted(e["name"] for e in json.load(open(sys.argv[1])))
assert names == ["countries", "places"], names
' all.json || fail "the database does not give one layer per table with geometry"

# The same picture from the shapefile, its GeoPackage and the table.
"$TUVO" convert "$world" -o world.gpkg || fail "convert to GeoPackage: exit status $?"
"$TUVO" render --size 640x320 --projection TMercatorPrj -o shp.png "$world" || fail "render the shapefile"
"$TUVO" render --size 640x320 --projection TMercatorPrj -o gpkg.png world.gpkg || fail "render the GeoPackage"
"$TUVO" render --size 640x320 --projection TMercatorPrj -o pg.png "$conn" --table countries || fail "render the table"
cmp -s shp.png gpkg.png || fail "the GeoPackage draws another picture than the shapefile"
cmp -s shp.png pg.png || fail "the table draws another picture than the shapefile"

# A password in the connection text reaches neither the output nor the environment file, which keeps the
# connection text as it is, not as a file name; the environment opens the table again.
secret="conn=secret-word"
"$TUVO" info "$conn password=$secret" --table countries >info.txt 2>&1 || fail "info with a password: exit status $?"
grep -q "secret-word" info.txt && fail "info prints the password: $(cat info.txt)"
grep -q "^PG:dbname=world $server user=tuvo:countries TEarthOGRReader 241 " info.txt || fail "info: $(cat info.txt)"
mkdir envs
"$TUVO" convert "$conn password=$secret" --table countries -o envs/pg.env || fail "convert to an environment: exit status $?"
grep -q "secret-word" envs/pg.env && fail "the environment file holds the password"
grep -qF "Filename=\"$conn\"" envs/pg.env || fail "the environment does not keep the connection text: $(grep Filename envs/pg.env)"
grep -q 'LayerName="countries"' envs/pg.env || fail "the environment does not name the table"
"$TUVO" info --json "$world" envs/pg.env | python3 -c '
import json, sys
shp, env = json.load(sys.stdin)
def objects(entry): return [(o["title"], o["closed"], o["mer"], o["chains"]) for o in entry["objects"]]
assert (env["file"], env["name"]) == ("pg.env", "countries"), (env["file"], env["name"])
assert objects(env) == objects(shp)
' || fail "the environment does not reopen the table"

# The password of a user who needs one comes from PGPASSWORD (libpq reads it) and is never printed.
reader="PG:dbname=world $server user=reader"
PGPASSWORD='Open-Sesame 7' "$TUVO" info "$reader" --table places >reader.txt 2>&1 ||
    fail "PGPASSWORD is not used: $(cat reader.txt)"
refuse "no password supplied" info "$reader" --table places
refuse 'password authentication failed for user "reader"' info "$reader password='Wrong-Guess'" --table places
err=$("$TUVO" info "$reader password='Wrong-Guess'" --table places 2>&1)
echo "$err" | grep -q "Wrong-Guess" && fail "an error prints the password: $err"

if [ -n "$TESTS_APP" ]; then
    TUVO_TEST_DATABASE="$reader" TUVO_TEST_DATABASE_PASSWORD='Open-Sesame 7' \
        "$TESTS_APP" --gtest_filter='DatabaseTable*' --gtest_brief=1 >app.log 2>&1 ||
        fail "the program's database cases: $(grep -m 3 -E 'Failure|FAILED|rror' app.log)"
    grep -q "SKIPPED" app.log && fail "the program's database cases were skipped"
fi

# Errors: one line that says what is wrong, and never a hang.
refuse "PG:dbname=world $server user=tuvo: no table nosuch in the database" info "$conn" --table nosuch
refuse "table notes has no geometry column" info "$conn" --table notes
refuse "the database has no PostGIS" info "PG:dbname=plain $server user=tuvo"
refuse 'database "nodb" does not exist' info "PG:dbname=nodb $server user=tuvo"
as_server "$pgbin/pg_ctl" -D "$data" -m fast -w stop >/dev/null || fail "the server does not stop"
refuse "Is the server running" info "$conn" --table countries
refuse "Is the server running" render -o stopped.png "$conn"
[ -e stopped.png ] && fail "a picture was written without its layer"
finish postgis
